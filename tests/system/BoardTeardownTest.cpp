// SPDX-License-Identifier: MIT
// Closing the board window marks the board gone before any view's window pointer is cleared:
// the compute thread's redraw requests read that pointer, under compute_sem, only while the
// board is not gone.

#include "tests/system/MoxcelTest.h"

#include <atomic>

namespace system_test {
namespace {

std::atomic<bool> gDetached{false};
std::atomic<bool> gGoneAtDetach{false};

// A view inside the board view. The window's teardown detaches every view, parents first, and
// only then clears their window pointers; this one notes what it finds when its turn comes.
class DetachProbe : public BView {
public:
    DetachProbe() : BView(BRect(0, 0, 0, 0), "probe", B_FOLLOW_NONE, 0) {}
    void DetachedFromWindow() override {
        gGoneAtDetach = boardGone.load();
        gDetached = true;
    }
};

using BoardTeardownTest = MoxcelTest;

TEST_F(BoardTeardownTest, TheBoardIsGoneBeforeTheBoardViewsWindowPointerIsCleared) {
    ASSERT_TRUE(app->boardWindow->Lock());
    app->lifeView->AddChild(new DetachProbe);
    app->boardWindow->Unlock();
    ASSERT_TRUE(display.ClickCloseBox(app->boardWindow));
    ASSERT_TRUE(display.WaitUntil([] { return gDetached.load(); }));
    EXPECT_TRUE(gGoneAtDetach);
}

} // namespace
} // namespace system_test
