// SPDX-License-Identifier: MIT
// What the application put on the clipboard outlives it when the desktop runs a clipboard
// manager: the exit hands it over, bounded in time, and without a manager nothing is asked.

#include "platform/app/Clipboard.h"
#include "platform/server/DisplayServer.h"
#include "tests/platform/interface/ApplicationOnXvfb.h"
#include "tests/support/X11Peer.h"

#include <future>

#include <gtest/gtest.h>

namespace interface_test {
namespace {

using Clock = std::chrono::steady_clock;
using platform::ClipboardHandOver;
using platform::DisplayClipboard;

// Long enough that it goes to the manager in pieces (INCR).
std::string megabyte_of_runs() {
    std::string text = "x = 1000, y = 1000, rule = B3/S23\n";
    while (text.size() < (1u << 20))
        text += "2bo3b2o$bo$69bo!"[text.size() % 16];
    return text;
}

class ClipboardKeptTest : public ApplicationOnXvfb {
protected:
    void SetUp() override {
        StartApplication();
        if (HasFatalFailure() || IsSkipped())
            return;
        peer = test_support::X11Peer::Connect();
        ASSERT_TRUE(peer);
    }

    void Copy(const std::string& text) {
        ASSERT_TRUE(be_clipboard->Lock());
        be_clipboard->Clear();
        be_clipboard->Data()->AddString("text/plain", text);
        ASSERT_EQ(be_clipboard->Commit(), B_OK);
        be_clipboard->Unlock();
    }

    // Quits and deletes the application as main does; how long the deletion took.
    Clock::duration Exit() {
        app->Quit();
        loop.join();
        const auto start = Clock::now();
        delete app;
        app = nullptr;
        return Clock::now() - start;
    }

    // The manager plays on a thread of its own while the test's thread exits.
    std::future<std::optional<test_support::X11Peer::SaveRequest>> ManagerKeeps(bool answer) {
        peer->BecomeClipboardManager();
        return std::async(std::launch::async, [this, answer] {
            return peer->KeepClipboardWhenAsked(std::chrono::seconds(20), answer);
        });
    }

    std::unique_ptr<test_support::X11Peer> peer;
};

TEST_F(ClipboardKeptTest, TheExitHandsALongTextToTheManager) {
    const std::string ours = megabyte_of_runs();
    Copy(ours);
    // Our agent holds the clipboard before the application goes.
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    const unsigned long agent = peer->ClipboardOwner();
    auto manager = ManagerKeeps(true);
    Exit();
    const auto save = manager.get();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->targets, (std::vector<std::string>{"UTF8_STRING", "STRING"}));
    ASSERT_EQ(save->kept.size(), 2u);
    for (const auto& [target, text] : save->kept) {
        EXPECT_EQ(text.size(), ours.size()) << target;
        EXPECT_TRUE(text == ours) << target;
    }
    EXPECT_NE(peer->ClipboardOwner(), agent);
}

// A manager that has as many of its own reads of us under way as any program may, let lie,
// still gets the text at exit: the hand-over has one more kept free.
TEST_F(ClipboardKeptTest, AManagerWithItsOtherReadsLeftLyingStillKeepsTheText) {
    const std::string ours = megabyte_of_runs();
    Copy(ours);
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    const auto flood = peer->FloodClipboardRequests("UTF8_STRING", 20);
    ASSERT_EQ(flood.inPieces, int(DisplayClipboard::kTransfersPerClient));
    auto manager = ManagerKeeps(true);
    Exit();
    const auto save = manager.get();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->kept.size(), 2u);
    for (const auto& [target, text] : save->kept)
        EXPECT_TRUE(text == ours) << target;
}

TEST_F(ClipboardKeptTest, AManagerThatNeverAnswersHoldsTheExitOnlyWithinTheBound) {
    Copy("x = 3, y = 1\n3o!\n");
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    auto manager = ManagerKeeps(false);
    const Clock::duration took = Exit();
    const auto save = manager.get();
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->kept.empty());
    // A watchdog's bound, wide beyond the hand-over's own.
    EXPECT_LT(took, DisplayClipboard::kHandOverBound + std::chrono::seconds(5));
}

TEST_F(ClipboardKeptTest, NothingIsHandedOverWithoutAManagerOrWithoutOurText) {
    platform::DisplayClipboard& clipboard = platform::DisplayServer::Get()->Clipboard();
    EXPECT_EQ(clipboard.KeepAfterExit(), ClipboardHandOver::NotOurs);
    Copy("x = 1, y = 1\no!\n");
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    EXPECT_EQ(clipboard.KeepAfterExit(), ClipboardHandOver::NoManager);
    // Another program's clipboard is not ours to hand over, even with a manager there.
    peer->HoldClipboardSilently();
    peer->BecomeClipboardManager();
    EXPECT_EQ(clipboard.KeepAfterExit(), ClipboardHandOver::NotOurs);
    EXPECT_FALSE(peer->KeepClipboardWhenAsked(std::chrono::milliseconds(200), true));
}

} // namespace
} // namespace interface_test
