// SPDX-License-Identifier: MIT
// The alert on the real display, with openbox and without a window manager: it opens over the
// window that asked for it, takes the keyboard, and Escape typed there closes it.

#include "platform/interface/Alert.h"
#include "platform/interface/Invoker.h"
#include "tests/platform/interface/ApplicationOnXvfb.h"
#include "tests/platform/interface/TestViews.h"
#include "tests/support/XvfbDisplay.h"

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace interface_test {
namespace {

constexpr uint32 kShow = 'show';
constexpr uint32 kClosed = 'clsd';

class AlertOnSdlTest : public ApplicationOnXvfb,
                       public ::testing::WithParamInterface<test_support::Desktop> {
protected:
    void SetUp() override { StartApplication(GetParam()); }

    // Waits (a wide bound) until the condition holds.
    static bool Eventually(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
};

TEST_P(AlertOnSdlTest, OpensOverItsWindowTakesTheKeyboardAndEscapeClosesIt) {
    auto* board = new TestWindow(BRect(100, 100, 700, 700), "Moxcel", B_DOCUMENT_WINDOW);
    std::atomic<bool> closed{false};
    board->onMessage = [&](BMessage* message) {
        if (message->what == kShow) {
            auto* alert = new BAlert("Moxcel alert", "RLE line 3, column 7: unexpected 'q'");
            alert->PlaceNear(board->Frame());
            alert->Go(new BInvoker(new BMessage(kClosed), BMessenger(board)));
        } else if (message->what == kClosed) {
            closed = message->GetInt32("which", -1) == 0;
        }
    };
    board->Show();
    ASSERT_TRUE(Settle());
    // The board has the keyboard first, as after a click in it.
    ASSERT_EQ(test_support::run_command("xdotool mousemove 400 600 sleep 0.1 click 1").status, 0);
    board->PostMessage(kShow);
    unsigned long alert = 0;
    ASSERT_TRUE(Eventually([&] { return (alert = xvfb->FindWindow("Moxcel alert")) != 0; }));
    ASSERT_TRUE(Settle());
    auto geometry = xvfb->WindowGeometry(alert);
    ASSERT_TRUE(geometry);
    EXPECT_NEAR(geometry->x + geometry->width / 2.0, 400, 8);
    EXPECT_NEAR(geometry->y, 250, 8);
    // The panel's grey inside, clear of the text and the button.
    EXPECT_TRUE(xvfb->WaitForScreenPixel(geometry->x + 10, geometry->y + 10, 0x00d8d8d8));
    const std::string shot = std::string(MOXCEL_SHOT_FOLDER) + "/alert-" +
                             test_support::desktop_label(GetParam()) + ".png";
    test_support::run_command("import -window root " + shot);
    // Where the keyboard is now, without touching the pointer.
    const unsigned long focused =
        std::stoul(test_support::run_command("xdotool getwindowfocus").output);
    EXPECT_EQ(focused, alert);
    ASSERT_EQ(test_support::run_command("xdotool key Escape").status, 0);
    EXPECT_TRUE(Eventually([&] { return closed.load(); }));
    EXPECT_TRUE(Eventually([&] { return xvfb->FindWindow("Moxcel alert") == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Desktops, AlertOnSdlTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         [](const ::testing::TestParamInfo<test_support::Desktop>& desktop) {
                             return test_support::desktop_label(desktop.param);
                         });

} // namespace
} // namespace interface_test
