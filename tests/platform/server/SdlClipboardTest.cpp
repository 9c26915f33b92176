// SPDX-License-Identifier: MIT
// The clipboard on the real display, against xclip and a reader and a silent holder of the
// test's own: both ways, in one piece and, from a megabyte on, in pieces (INCR).

#include "tests/platform/server/ClipboardWaiter.h"
#include "tests/platform/server/SdlTestFixture.h"
#include "tests/support/X11Peer.h"
#include "tests/support/Xclip.h"

#include <cstdio>
#include <cstdlib>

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

    std::optional<ClipboardReading> ReadClipboard() {
        ClipboardWaiter waiter;
        server->Clipboard().RequestText(waiter.Answer());
        return waiter.Wait();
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
