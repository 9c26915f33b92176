// SPDX-License-Identifier: MIT
// BClipboard through the application kit on the real display, against xclip: a megabyte each
// way, so that both directions go in pieces (INCR).

#include "platform/app/Clipboard.h"
#include "tests/platform/interface/ApplicationOnXvfb.h"
#include "tests/platform/interface/TestViews.h"
#include "tests/support/Xclip.h"
#include "tests/support/XvfbDisplay.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace interface_test {
namespace {

constexpr uint32 kPasted = 'past';

// Adds one character at a time, so the text ends at exactly 1,048,576 bytes. The index cycles
// through the 16 characters by the length so far: after the 34 of the header it starts at 34 % 16
// = 2, the first 'o'.
std::string megabyte_of_runs() {
    std::string text = "x = 1000, y = 1000, rule = B3/S23\n";
    while (text.size() < (1u << 20))
        text += "2bo3b2o$bo$69bo!"[text.size() % 16];
    return text;
}

class ClipboardOnSdlTest : public ApplicationOnXvfb {
protected:
    void SetUp() override {
        if (!test_support::XvfbDisplay::IsInstalled() || !test_support::Xclip::IsInstalled())
            GTEST_SKIP() << "Xvfb or xclip is not installed (Debian packages xvfb, xclip)";
        StartApplication();
        // A skip or fatal failure in StartApplication() returns from that function alone, so
        // SetUp() has to stop by itself.
        if (HasFatalFailure() || IsSkipped())
            return;
        window = new TestWindow(BRect(100, 100, 299, 299), "Moxcel", B_DOCUMENT_WINDOW);
        window->onMessage = [this](BMessage* message) {
            std::lock_guard lock(fLock);
            // Whatever reaches the window counts as the answer, the last one replacing any before
            // it.
            fAnswer = *message;
            fAnswered.notify_all();
        };
        window->Show();
    }

    // Asks for the clipboard and waits for the reply that the window's thread stores; empty if
    // none came within ten seconds.
    std::optional<BMessage> Paste() {
        {
            std::lock_guard lock(fLock);
            // Cleared before asking, so that an earlier answer is not taken for this one.
            fAnswer.reset();
        }
        EXPECT_EQ(be_clipboard->RequestData(BMessage(kPasted), BMessenger(window)), B_OK);
        std::unique_lock lock(fLock);
        // The condition is checked before sleeping too, so an answer that came before the wait is
        // not missed.
        fAnswered.wait_for(lock, std::chrono::seconds(10), [this] { return fAnswer.has_value(); });
        return fAnswer;
    }

    TestWindow* window = nullptr;

private:
    std::mutex fLock;
    std::condition_variable fAnswered;
    std::optional<BMessage> fAnswer;
};

TEST_F(ClipboardOnSdlTest, AMegabyteGoesBothWaysBetweenUsAndXclip) {
    const std::string ours = megabyte_of_runs();
    ASSERT_TRUE(be_clipboard->Lock());
    be_clipboard->Clear();
    be_clipboard->Data()->AddString("text/plain", ours);
    ASSERT_EQ(be_clipboard->Commit(), B_OK);
    be_clipboard->Unlock();
    // Our own paste comes after the copy, so xclip then finds it too.
    std::optional<BMessage> pasted = Paste();
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->GetString("text/plain", "") == ours);
    std::optional<std::string> read = test_support::Xclip::Read();
    ASSERT_TRUE(read);
    // Size and content are checked apart, and the content with EXPECT_TRUE, so that a failure does
    // not print a megabyte.
    EXPECT_EQ(read->size(), ours.size());
    EXPECT_TRUE(*read == ours);

    std::string theirs = ours;
    // Five characters replace five, so the text keeps its size but differs from ours at the first
    // one.
    theirs.replace(0, 5, "#C x\n");
    auto xclip = test_support::Xclip::Serve(theirs);
    ASSERT_TRUE(xclip);
    // xclip holds the clipboard once it no longer answers with ours.
    std::optional<BMessage> answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Asks again while our own text comes back, for about ten seconds. If it is still ours then,
    // the sizes agree but the last check fails.
    do {
        answer = Paste();
        ASSERT_TRUE(answer);
    } while (answer->GetString("text/plain", "") == ours &&
             std::chrono::steady_clock::now() < deadline);
    // The default of 1 makes an answer without a status fail.
    EXPECT_EQ(answer->GetInt32("status", 1), B_OK) << answer->GetString("error", "");
    const std::string got = answer->GetString("text/plain", "");
    EXPECT_EQ(got.size(), theirs.size());
    EXPECT_TRUE(got == theirs);
}

} // namespace
} // namespace interface_test
