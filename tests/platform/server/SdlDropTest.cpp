// SPDX-License-Identifier: MIT
// Drops on the real display: a drag source of the test's own speaks XDND to our window, through
// the drop proxy our windows name, as a file manager or a browser does.

#include "tests/platform/server/SdlTestFixture.h"
#include "tests/support/X11Peer.h"

#include <cctype>
#include <climits>
#include <future>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

using test_support::X11Peer;

using Offer = X11Peer::Offer;

struct DropCase {
    const char* name;
    std::vector<Offer> offers;
    // What the window is given; no drop at all when `accepted` is false.
    bool accepted;
    DroppedItems expected;
    std::vector<std::string> requested;
};

std::string host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    EXPECT_EQ(gethostname(name, sizeof name - 1), 0);
    return name;
}

std::string upper_case(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<DropCase> drop_cases() {
    const std::string rle = "#N glider\r\nx = 3, y = 3\r\nbo$2bo$3o!\r\n";
    const std::string cells = "!Name: blinker\n\nOOO\n\n";
    const std::string host = host_name();
    const std::string here = "file://" + host + "/tmp/here.rle";
    const std::string there = "file://elsewhere.example/tmp/there.rle";
    return {
        {"files named with this machine's host name, in either case",
         {{"text/uri-list", here + "\r\nfile://" + upper_case(host) + "/tmp/b.cells\r\n"}},
         true,
         {{"/tmp/here.rle", "/tmp/b.cells"}, ""},
         {"text/uri-list"}},
        {"a file of another machine, whose source also has text: the file, to be refused",
         {{"text/uri-list", there + "\r\n"}, {"text/plain", there}},
         true,
         {{}, "", {{there, "elsewhere.example"}}},
         {"text/uri-list"}},
        {"files here and there",
         {{"text/uri-list", there + "\r\nfile://localhost/tmp/a.rle\r\n"}},
         true,
         {{"/tmp/a.rle"}, "", {{there, "elsewhere.example"}}},
         {"text/uri-list"}},
        {"two files, one with an escaped space",
         {{"text/uri-list", "file:///tmp/a%20glider.rle\r\nfile://localhost/tmp/b.cells\r\n"}},
         true,
         {{"/tmp/a glider.rle", "/tmp/b.cells"}, ""},
         {"text/uri-list"}},
        {"text with empty lines, kept as it came",
         {{"UTF8_STRING", cells}},
         true,
         {{}, cells},
         {"UTF8_STRING"}},
        {"a link, whose source also has text: the text",
         {{"text/uri-list", "https://example.org/glider.rle\r\n"}, {"text/plain", rle}},
         true,
         {{}, rle},
         {"text/uri-list", "text/plain"}},
        {"more types than an enter message holds",
         {{"image/png", "png"},
          {"application/x-other", "other"},
          {"text/html", "<b>x</b>"},
          {"text/plain;charset=utf-8", rle}},
         true,
         {{}, rle},
         {"text/plain;charset=utf-8"}},
        {"nothing we can take", {{"image/png", "png"}}, false, {}, {}},
    };
}

TEST_P(SdlServerOnDesktop, DropsReachTheWindowWithTheirPoint) {
    RecordingSink& sink = OpenKept(settings({100, 100, 499, 399}, "target"));
    auto peer = X11Peer::Connect();
    ASSERT_TRUE(peer);
    const unsigned long window = XWindow("target");
    int x = 150;
    for (const DropCase& c : drop_cases()) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        const X11Peer::DropOutcome outcome = peer->Drop(window, x, 260, c.offers);
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.requested, c.requested);
        if (!c.accepted) {
            // A drop that was never accepted never reaches the window.
            EXPECT_FALSE(sink.WaitFor(NativeEventKind::Dropped, std::chrono::milliseconds(300)));
            continue;
        }
        EXPECT_TRUE(outcome.finished && outcome.finishedWithSuccess);
        ASSERT_TRUE(sink.WaitFor(NativeEventKind::Dropped));
        const auto drops = sink.Of(NativeEventKind::Dropped);
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].screenPoint, BPoint(float(x), 260));
        EXPECT_EQ(drops[0].dropped.paths, c.expected.paths);
        EXPECT_EQ(drops[0].dropped.text, c.expected.text);
        ASSERT_EQ(drops[0].dropped.elsewhere.size(), c.expected.elsewhere.size());
        for (size_t i = 0; i < c.expected.elsewhere.size(); ++i) {
            EXPECT_EQ(drops[0].dropped.elsewhere[i].uri, c.expected.elsewhere[i].uri);
            EXPECT_EQ(drops[0].dropped.elsewhere[i].host, c.expected.elsewhere[i].host);
        }
        x += 40;
    }
}

// A drop whose source never sends its data is given up when a newer drag comes, and its source
// hears that it was not taken, rather than nothing at all.
TEST_F(SdlServerUnderXvfb, ANewerDragAnswersTheSourceOfADropStillBeingRead) {
    OpenKept(settings({100, 100, 499, 399}, "target"));
    const unsigned long window = XWindow("target");
    auto withholding = X11Peer::Connect();
    auto newer = X11Peer::Connect();
    ASSERT_TRUE(withholding && newer);
    std::promise<void> asked;
    std::future<void> askedSeen = asked.get_future();
    X11Peer::DropOutcome first;
    std::thread dropping([&] {
        first = withholding->Drop(window, 150, 200, {{"text/uri-list", "file:///tmp/a.rle\r\n"}},
                                  true, [&] { asked.set_value(); });
    });
    ASSERT_EQ(askedSeen.wait_for(seconds(10)), std::future_status::ready);
    const X11Peer::DropOutcome second =
        newer->Drop(window, 200, 200, {{"text/uri-list", "file:///tmp/b.rle\r\n"}});
    dropping.join();
    EXPECT_TRUE(first.finished) << "the first source never heard";
    EXPECT_FALSE(first.finishedWithSuccess);
    EXPECT_TRUE(second.finished && second.finishedWithSuccess);
}

} // namespace
} // namespace platform
