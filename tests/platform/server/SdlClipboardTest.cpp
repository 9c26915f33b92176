// SPDX-License-Identifier: MIT
// The clipboard on the real display, against xclip and a reader and a silent holder of the
// test's own: both ways, in one piece and, from a megabyte on, in pieces (INCR).

#include "tests/platform/server/ClipboardWaiter.h"
#include "tests/platform/server/SdlTestFixture.h"
#include "tests/support/X11Peer.h"
#include "tests/support/Xclip.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

using test_support::X11Peer;
using test_support::Xclip;

// A pattern-like text of `bytes` bytes: lines of runs, with a line end every 70 characters.
std::string long_text(size_t bytes) {
    std::string text;
    text.reserve(bytes);
    for (size_t i = 0; text.size() < bytes; ++i)
        text += (text.size() % 71 == 70) ? '\n' : "bo3$"[i % 4];
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
    // What a reader's first answer is: the text itself, or the start of its pieces.
    const char* answerType;
};

std::vector<TextCase> text_cases() {
    return {
        {"a glider in RLE", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", "UTF8_STRING"},
        {"UTF-8 with CRLF line ends",
         "#C \xc3\x9c"
         "ber \xe2\x9c\x93\r\nbo$2bo$3o!\r\n",
         "UTF8_STRING"},
        {"one megabyte", long_text(1 << 20), "INCR"},
        {"three megabytes", long_text(3 << 20), "INCR"},
    };
}

class SdlClipboard : public SdlServerUnderXvfb {
protected:
    void SetUp() override {
        if (!Xclip::IsInstalled())
            GTEST_SKIP() << "xclip is not installed (Debian package xclip); skipping";
        SdlServerUnderXvfb::SetUp();
        if (HasFatalFailure())
            return;
        peer = X11Peer::Connect();
        ASSERT_TRUE(peer);
    }

    std::optional<ClipboardReading> ReadClipboard() { return ReadClipboardWithin(seconds(10)); }
    std::optional<ClipboardReading> ReadClipboardWithin(seconds bound) {
        ClipboardWaiter waiter;
        server->Clipboard().RequestText(waiter.Answer());
        return waiter.Wait(bound);
    }

    std::unique_ptr<X11Peer> peer;
};

TEST_F(SdlClipboard, XclipReadsWhatWeCopy) {
    for (const TextCase& c : text_cases()) {
        SCOPED_TRACE(c.name);
        server->Clipboard().SetText(c.text);
        // Our own read comes after the copy and needs no other program.
        std::optional<ClipboardReading> ours = ReadClipboard();
        ASSERT_TRUE(ours);
        EXPECT_EQ(ours->status, B_OK);
        EXPECT_TRUE(ours->text == c.text);
        ASSERT_NE(peer->ClipboardOwner(), 0u);
        EXPECT_EQ(peer->AnswerTypeFor("UTF8_STRING"), std::optional<std::string>(c.answerType));
        const std::optional<std::string> read = Xclip::Read();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->size(), c.text.size());
        EXPECT_TRUE(*read == c.text);
    }
}

TEST_F(SdlClipboard, WeReadWhatXclipCopies) {
    // Ours first, so that xclip has to take the clipboard from us.
    server->Clipboard().SetText("ours");
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    for (const TextCase& c : text_cases()) {
        SCOPED_TRACE(c.name);
        if (std::string(c.answerType) == "INCR") {
            // xclip itself sends such a text in pieces, so a read of it takes the pieces.
            const unsigned long holder = peer->ClipboardOwner();
            auto probe = Xclip::Serve(c.text);
            ASSERT_TRUE(probe);
            ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(holder));
            EXPECT_EQ(peer->AnswerTypeFor("UTF8_STRING"), std::optional<std::string>("INCR"));
        }
        const unsigned long holder = peer->ClipboardOwner();
        auto xclip = Xclip::Serve(c.text);
        ASSERT_TRUE(xclip);
        ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(holder));
        std::optional<ClipboardReading> read = ReadClipboard();
        ASSERT_TRUE(read) << "no answer";
        EXPECT_EQ(read->status, B_OK) << read->error;
        EXPECT_EQ(read->text.size(), c.text.size());
        EXPECT_TRUE(read->text == c.text);
        // It served its one request.
        EXPECT_TRUE(xclip->WaitForExit(std::chrono::seconds(10)));
    }
}

TEST_F(SdlClipboard, AnEmptyClipboardHoldsNoText) {
    ASSERT_EQ(peer->ClipboardOwner(), 0u);
    std::optional<ClipboardReading> read = ReadClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, B_NAME_NOT_FOUND);
    EXPECT_FALSE(read->error.empty());
}

// The read waits for the holder on a thread of its own: while it waits, the display thread
// still puts a window's pixels on the screen; then the read gives up.
TEST_F(SdlClipboard, AHolderThatNeverAnswersFreezesNothing) {
    RecordingSink& sink = NewSink();
    const IntRect frame{100, 100, 299, 299};
    NativeWindowId window = Open(settings(frame, "live"), sink);
    peer->HoldClipboardSilently();
    ClipboardWaiter waiter;
    server->Clipboard().RequestText(waiter.Answer());
    server->Present(window, filled(frame, 0x00336699), {0, 0, 199, 199});
    EXPECT_TRUE(xvfb->WaitForScreenPixel(150, 150, 0x00336699));
    // The holder has two seconds to answer: it is shown by now, and the read still waits.
    EXPECT_FALSE(waiter.Answered());
    std::optional<ClipboardReading> read = waiter.Wait();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, B_TIMED_OUT);
    EXPECT_FALSE(read->error.empty());
    server->CloseWindow(window);
}

// A holder that answers with something other than text, or with text in other units than
// bytes, is refused for what it answered; text as STRING is ISO 8859-1.
TEST_F(SdlClipboard, OnlyTextIsTakenAndAnythingElseIsRefusedByWhatItIs) {
    struct Case {
        const char* what;
        X11Peer::Answer answer;
        status_t status;
        std::string said;
    } cases[] = {
        {"an INTEGER",
         {"INTEGER", 32, "", {42}},
         B_BAD_TYPE,
         "the clipboard holds INTEGER, not text"},
        {"a PIXMAP",
         {"PIXMAP", 32, "", {0x400001}},
         B_BAD_TYPE,
         "the clipboard holds PIXMAP, not text"},
        {"text in 32-bit units",
         {"UTF8_STRING", 32, "", {0x6f62}},
         B_BAD_DATA,
         "the clipboard's text came in 32-bit units, not as bytes"},
        {"text as STRING", {"STRING", 8, "bo$\xe9", {}}, B_OK, "bo$\xc3\xa9"},
        {"text as UTF8_STRING", {"UTF8_STRING", 8, "3o!", {}}, B_OK, "3o!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long before = peer->ClipboardOwner();
        auto holder = X11Peer::Connect();
        ASSERT_TRUE(holder);
        bool asked = false;
        std::thread serving([&] { asked = holder->AnswerClipboardOnce(c.answer); });
        ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(before));
        std::optional<ClipboardReading> read = ReadClipboard();
        serving.join();
        EXPECT_TRUE(asked);
        ASSERT_TRUE(read) << "no answer";
        EXPECT_EQ(read->status, c.status);
        EXPECT_EQ(c.status == B_OK ? read->text : read->error, c.said);
    }
}

// A holder that sends its text a byte at a time, slowly enough to keep the read alive: the
// read ends at the overall bound, and the next read, from another holder, is not held up.
TEST_F(SdlClipboard, AHolderThatDripsItsTextIsGivenUpAtTheOverallBound) {
    auto dripper = X11Peer::Connect();
    ASSERT_TRUE(dripper);
    std::thread dripping([&] {
        dripper->DripClipboard("x = 3, y = 3\nbo$2bo$3o!\n", std::chrono::milliseconds(1500));
    });
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    const auto asked = std::chrono::steady_clock::now();
    std::optional<ClipboardReading> read = ReadClipboardWithin(seconds(30));
    const auto took = std::chrono::steady_clock::now() - asked;
    ASSERT_TRUE(read) << "no answer";
    EXPECT_EQ(read->status, B_TIMED_OUT);
    EXPECT_EQ(read->error, "the program that holds the clipboard took over 10 s to send it");
    // A deadline cannot come early; it may come late on a busy machine.
    EXPECT_GE(took, DisplayClipboard::kReadBound);

    const unsigned long dripping_holder = peer->ClipboardOwner();
    auto xclip = Xclip::Serve("bo$2bo$3o!");
    ASSERT_TRUE(xclip);
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(dripping_holder));
    read = ReadClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, B_OK) << read->error;
    EXPECT_EQ(read->text, "bo$2bo$3o!");
    dripping.join();
}

// A read asked for while another still waits for a slow holder takes its place: the older one
// answers B_CANCELED at once, the newer reads whoever holds the clipboard now.
TEST_F(SdlClipboard, ANewerReadTakesThePlaceOfOneStillUnderWay) {
    auto dripper = X11Peer::Connect();
    ASSERT_TRUE(dripper);
    std::promise<void> asked;
    std::future<void> askedSeen = asked.get_future();
    std::thread dripping([&] {
        dripper->DripClipboard("x = 3, y = 3\nbo$2bo$3o!\n", std::chrono::milliseconds(1500),
                               [&] { asked.set_value(); });
    });
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    ClipboardWaiter older;
    server->Clipboard().RequestText(older.Answer());
    ASSERT_EQ(askedSeen.wait_for(seconds(10)), std::future_status::ready);

    const unsigned long dripping_holder = peer->ClipboardOwner();
    auto xclip = Xclip::Serve("3o!");
    ASSERT_TRUE(xclip);
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(dripping_holder));
    std::optional<ClipboardReading> newer = ReadClipboard();
    ASSERT_TRUE(newer) << "the newer read waited behind the older one";
    EXPECT_EQ(newer->status, B_OK) << newer->error;
    EXPECT_EQ(newer->text, "3o!");
    std::optional<ClipboardReading> cancelled = older.Wait();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->status, B_CANCELED);
    dripping.join();
}

// The resident memory of this process, which holds the server, in bytes.
size_t resident_bytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return size_t(std::stoul(line.substr(6))) * 1024;
    }
    return 0;
}

// One client that asks for a long text as STRING over and over and never takes it: each
// request would hold a conversion of its own. Its first requests are served, the others
// refused, and memory grows by about one conversion, far below the 2 MB a request.
TEST_F(SdlClipboard, AClientThatFloodsUsWithRequestsGetsFewAndCostsLittle) {
    constexpr int kRequests = 400;
    server->Clipboard().SetText(long_text(2 << 20));
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    // Our own read waits until the agent holds the text, and warms it up.
    ASSERT_TRUE(ReadClipboard());
    const size_t before = resident_bytes();
    const X11Peer::FloodOutcome flood = peer->FloodClipboardRequests("STRING", kRequests);
    const size_t after = resident_bytes();
    RecordProperty("resident_growth_bytes", std::to_string(long(after) - long(before)));
    EXPECT_EQ(flood.answered, kRequests);
    EXPECT_EQ(flood.inPieces, int(DisplayClipboard::kTransfersPerClient));
    EXPECT_EQ(flood.refused, kRequests - int(DisplayClipboard::kTransfersPerClient));
    // A wide bound: one conversion is 2 MB; one for each request would be 800 MB.
    EXPECT_LT(after, before + (size_t(50) << 20)) << "grew from " << before << " to " << after;

    // Once the transfers it let lie are dropped, the client is served again.
    bool servedAgain = false;
    const auto deadline = std::chrono::steady_clock::now() + seconds(15);
    while (!servedAgain && std::chrono::steady_clock::now() < deadline) {
        servedAgain = peer->FloodClipboardRequests("STRING", 1).inPieces == 1;
        if (!servedAgain)
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // polling, as WaitUntil
    }
    EXPECT_TRUE(servedAgain);
}

// Without X, SDL's own clipboard serves, called on the display thread. Run in a child process,
// which says on standard error what its reads found.
[[noreturn]] void report_dummy_clipboard() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    DisplayServer::UseSdlWithoutDisplay();
    std::string reason;
    if (DisplayServer::Start(&reason) != B_OK) {
        std::fprintf(stderr, "no start: %s\n", reason.c_str());
        std::_Exit(1);
    }
    DisplayClipboard& clipboard = DisplayServer::Get()->Clipboard();
    ClipboardWaiter before, after;
    clipboard.RequestText(before.Answer());
    clipboard.SetText("bo$2bo$3o!");
    clipboard.RequestText(after.Answer());
    const std::optional<ClipboardReading> empty = before.Wait(), full = after.Wait();
    std::fprintf(stderr, "before: %s; after: %s [%s]\n",
                 empty && empty->status == B_NAME_NOT_FOUND ? "no text" : "other",
                 full && full->status == B_OK ? "text" : "other", full ? full->text.c_str() : "");
    std::_Exit(0);
}

TEST(SdlClipboardWithoutX, SdlsOwnClipboardServesOnTheDisplayThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Watchdog watchdog{seconds(30)};
    EXPECT_EXIT(report_dummy_clipboard(), ::testing::ExitedWithCode(0),
                "before: no text; after: text \\[bo\\$2bo\\$3o!\\]");
}

} // namespace
} // namespace platform
