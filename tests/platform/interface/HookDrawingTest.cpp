// SPDX-License-Identifier: MIT
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <semaphore>

namespace interface_test {
namespace {

using platform::testing::same_color;

constexpr rgb_color kPaper = {250, 250, 240, 255};
constexpr rgb_color kInk = {20, 40, 160, 255};
constexpr rgb_color kRed = {200, 30, 30, 255};

// A hook that draws by itself, as the board view's MouseDown() does for each cell of a drag.
TEST_F(InterfaceTest, DrawingByAHookReachesTheScreenAtUnlockWhileTheHookRuns) {
    auto* window = new TestWindow(BRect(100, 100, 199, 199), "drag", B_TITLED_WINDOW);
    auto* view = new TestView(BRect(20, 20, 59, 59));
    view->SetViewColor(kPaper);
    window->AddChild(view);
    std::binary_semaphore toTest{0}, toHook{0};
    view->onMouseDown = [&](BPoint) {
        view->Window()->Lock();
        view->SetHighColor(kInk);
        view->FillRect(BRect(0, 0, 4, 4));
        view->Window()->Unlock();
        // Signalled only after Unlock(), so the first pixels the test reads must come from that
        // unlock.
        toTest.release();
        toHook.acquire();
        // Without a nested lock: it shows when the hook returns.
        view->SetHighColor(kRed);
        // Runs far past both sides of the view on purpose: view rows 10 to 14 are window rows 30
        // to 34, and only window columns 20 to 59 may turn red.
        view->FillRect(BRect(-100, 10, 100, 14));
    };
    window->Show();
    ASSERT_TRUE(Settle());

    display.Click(BPoint(130, 130));
    toTest.acquire();
    // View (0, 0) is window (20, 20).
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(20, 20)), kInk))
        << "not on the screen while the hook still runs";
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(24, 24)), kInk));
    // A BRect includes its far edge, so the fill to (4, 4) ends at window (24, 24) and this is the
    // first pixel beyond it.
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(25, 25)), kPaper));
    // The hook has to be let go before Settle(), since it blocks until this signal.
    toHook.release();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(20, 30)), kRed));
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(59, 34)), kRed));
    EXPECT_FALSE(same_color(display.WindowPixel(window, BPoint(19, 30)), kRed))
        << "a hook's drawing is clipped to its view";
    EXPECT_FALSE(same_color(display.WindowPixel(window, BPoint(60, 30)), kRed));
}

} // namespace
} // namespace interface_test
