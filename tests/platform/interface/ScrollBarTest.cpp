// SPDX-License-Identifier: MIT
#include "platform/interface/ScrollView.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <cmath>

namespace interface_test {
namespace {

// The board window's layout: a 586-pixel target in a scroll view filling (100, 100, 700, 700).
class ScrollBarTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        window = new TestWindow(BRect(100, 100, 700, 700), "board", B_DOCUMENT_WINDOW);
        target = new TestView(BRect(0, 0, 585, 585), "target", B_FOLLOW_ALL_SIDES);
        scroll = new BScrollView("scroll", target, B_FOLLOW_ALL_SIDES, B_WILL_DRAW, true, true,
                                 B_NO_BORDER);
        window->AddChild(scroll);
        vertical = scroll->ScrollBar(B_VERTICAL);
        horizontal = scroll->ScrollBar(B_HORIZONTAL);
        window->Show();
        ASSERT_TRUE(Settle());
    }

    // The target's scroll position is the left top of its bounds. It takes the lock itself, and
    // the tests call it after releasing theirs.
    BPoint Scroll() {
        window->Lock();
        BPoint origin = target->Bounds().LeftTop();
        window->Unlock();
        return origin;
    }

    TestWindow* window = nullptr;
    TestView* target = nullptr;
    BScrollView* scroll = nullptr;
    BScrollBar* vertical = nullptr;
    BScrollBar* horizontal = nullptr;
};

TEST_F(ScrollBarTest, TheDefaultsScrollFarBeyondTheFirstScreen) {
    EXPECT_EQ(scroll->Frame(), BRect(0, 0, 600, 600));
    EXPECT_EQ(vertical->Frame(), BRect(586, 0, 600, 585));
    EXPECT_EQ(horizontal->Frame(), BRect(0, 586, 585, 600));
    // Starting from -1, a GetRange() that wrote nothing would fail the checks below.
    float min = -1, max = -1;
    vertical->GetRange(&min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_GE(max, 5000) << "the board could not be scrolled far";

    window->Lock();
    vertical->SetValue(max + 1000);
    EXPECT_EQ(vertical->Value(), max) << "the value is kept within the range";
    EXPECT_EQ(target->Bounds().top, max);
    // Scrolling the target moves the bar too.
    target->ScrollTo(BPoint(300, 40));
    EXPECT_EQ(horizontal->Value(), 300);
    EXPECT_EQ(vertical->Value(), 40);
    window->Unlock();
}

TEST_F(ScrollBarTest, ArrowsStepTheTrackPagesAndTheThumbDrags) {
    float small = 0, big = 0;
    vertical->GetSteps(&small, &big);
    ASSERT_GT(small, 0);
    EXPECT_GT(big, small);

    // The vertical bar's lower arrow is at window (586..600, 571..585).
    display.Click(BPoint(100 + 593, 100 + 578));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Scroll(), BPoint(0, small));
    display.Click(BPoint(100 + 593, 100 + 7));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Scroll(), BPoint(0, 0));

    // Below the thumb, which sits at the top of the track.
    display.Click(BPoint(100 + 593, 100 + 400));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Scroll(), BPoint(0, big));
    EXPECT_EQ(big, 586 - small) << "a page is what the target shows, less a step";

    // The horizontal thumb is at the left of its track; drag it to the far end.
    horizontal->Invalidate();
    // The drag ends at screen x 1000, well past the window's right edge at 700, so the thumb has
    // to stop at the end of its track. The vertical position stays at the page scrolled before.
    display.Drag(BPoint(100 + 20, 100 + 593), BPoint(100 + 900, 100 + 593));
    ASSERT_TRUE(Settle());
    float min = 0, max = 0;
    horizontal->GetRange(&min, &max);
    EXPECT_EQ(Scroll(), BPoint(max, big));
}

TEST_F(ScrollBarTest, TheThumbScrollsByWholePixels) {
    // Most drag distances give a fractional share of the range; the target still lands on a
    // whole pixel, where its drawing and the screen agree.
    for (float distance : {3.0f, 7.0f, 41.0f, 133.0f}) {
        window->Lock();
        // Back to 0 before each drag, so that the thumb lies under the fixed starting point again.
        target->ScrollTo(BPoint(0, 0));
        window->Unlock();
        display.Drag(BPoint(100 + 20, 100 + 593), BPoint(100 + 20 + distance, 100 + 593));
        ASSERT_TRUE(Settle());
        const BPoint origin = Scroll();
        EXPECT_GT(origin.x, 0) << "dragged by " << distance;
        EXPECT_EQ(origin.x, std::round(origin.x)) << "dragged by " << distance;
        EXPECT_EQ(horizontal->Value(), origin.x) << "dragged by " << distance;
    }
}

TEST_F(ScrollBarTest, AContentLengthSetsTheRangeAndFollowsTheTargetsSize) {
    // Packs the range into a point, x for the minimum and y for the maximum, so that one
    // comparison checks both. It takes no lock, so callers must hold the window's.
    const auto range = [](BScrollBar* bar) {
        float min = -1, max = -1;
        bar->GetRange(&min, &max);
        return BPoint(min, max);
    };
    window->Lock();
    horizontal->SetContentLength(10000);
    vertical->SetContentLength(300);
    // Beyond what the target shows, 586 pixels each way; content shorter than that has
    // nothing to scroll.
    EXPECT_EQ(range(horizontal), BPoint(0, 10000 - 586));
    EXPECT_EQ(range(vertical), BPoint(0, 0));
    // Clamped to the end of the range, 10000 - 586 = 9414. This also sets up the resize below,
    // which has to pull the target back.
    horizontal->SetValue(20000);
    EXPECT_EQ(target->Bounds().left, 10000 - 586);
    window->Unlock();

    // Wider by 200 pixels, the target shows more and the range ends earlier; the target,
    // scrolled to its end, is brought back within it.
    ASSERT_TRUE(display.ResizeAsUser(window, BRect(100, 100, 900, 700)));
    ASSERT_TRUE(Settle());
    window->Lock();
    // The target now shows 586 + 200 = 786 pixels, so the range ends at 9214 and the old position
    // of 9414 lies outside it.
    EXPECT_EQ(range(horizontal), BPoint(0, 10000 - 786));
    EXPECT_EQ(target->Bounds().left, 10000 - 786);
    EXPECT_EQ(horizontal->Value(), 10000 - 786);
    // A fixed range again.
    horizontal->SetRange(0, 50);
    EXPECT_EQ(range(horizontal), BPoint(0, 50));
    // The target shrinks from 786 to 686 pixels. A range still tied to the content length would
    // become 0 to 9314, so an unchanged 50 shows that SetRange() ended that link.
    target->ResizeBy(-100, 0);
    EXPECT_EQ(range(horizontal), BPoint(0, 50));
    window->Unlock();
}

TEST_F(ScrollBarTest, KeysTheTargetLeavesScrollItByStepsPagesAndToTheEnds) {
    window->Lock();
    // The two lengths differ so that a mix-up of the axes would show in the B_END case.
    horizontal->SetContentLength(5000);
    vertical->SetContentLength(4000);
    // Makes the target pass its keys on to BView::KeyDown(), which the scrolling depends on;
    // otherwise TestView just records them. The target also needs the focus to receive them.
    target->leavesKeys = true;
    target->MakeFocus();
    window->Unlock();
    struct Case {
        uint32 key;
        BPoint from;
        BPoint to;
    };
    // A small step is 16 pixels; a page is the 586 pixels shown, less a small step.
    const Case cases[] = {
        {B_DOWN_ARROW, {0, 0}, {0, 16}},
        {B_UP_ARROW, {0, 100}, {0, 84}},
        {B_RIGHT_ARROW, {0, 0}, {16, 0}},
        {B_LEFT_ARROW, {100, 50}, {84, 50}},
        {B_UP_ARROW, {0, 10}, {0, 0}},
        {B_PAGE_DOWN, {30, 0}, {30, 570}},
        {B_PAGE_UP, {30, 1000}, {30, 430}},
        {B_PAGE_UP, {0, 300}, {0, 0}},
        {B_END, {20, 30}, {5000 - 586, 4000 - 586}},
        {B_HOME, {700, 900}, {0, 0}},
        {'x', {40, 40}, {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "key " << c.key << " from " << c.from.x << ", " << c.from.y);
        window->Lock();
        target->ScrollTo(c.from);
        window->Unlock();
        ASSERT_TRUE(display.TypeKey(c.key, 0, window));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Scroll(), c.to);
    }
}

TEST_F(ScrollBarTest, EachNotchOfTheWheelScrollsThreeSmallSteps) {
    window->Lock();
    horizontal->SetContentLength(5000);
    vertical->SetContentLength(5000);
    window->Unlock();
    struct Case {
        const char* what;
        BPoint notches;
        uint32 modifiers;
        BPoint over;
        BPoint from;
        BPoint to;
    };
    // Screen positions: the first is (200, 200) in the window, over the target, and the second is
    // (593, 300), inside the vertical bar that spans 586 to 600.
    const BPoint onTarget(300, 300), onBar(100 + 593, 100 + 300);
    // One notch is 3 * 16 = 48 pixels, so two notches up from 200 end at 200 - 96 = 104. One notch
    // up from 20 would pass the top and stops at 0.
    const Case cases[] = {
        {"down", {0, 1}, 0, onTarget, {0, 0}, {0, 48}},
        {"two up", {0, -2}, 0, onTarget, {10, 200}, {10, 104}},
        {"down with Shift: across", {0, 1}, B_SHIFT_KEY, onTarget, {0, 0}, {48, 0}},
        {"the horizontal wheel", {1, 0}, 0, onTarget, {0, 30}, {48, 30}},
        {"the horizontal wheel back", {-1, 0}, 0, onTarget, {100, 0}, {52, 0}},
        {"up at the top", {0, -1}, 0, onTarget, {0, 20}, {0, 0}},
        {"over the scroll bar", {0, 1}, 0, onBar, {0, 0}, {0, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->Lock();
        target->ScrollTo(c.from);
        window->Unlock();
        display.TurnWheel(c.over, c.notches, c.modifiers);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Scroll(), c.to);
    }
}

// Needs no window or display: the constructor alone works out the frames.
TEST(ScrollViewTest, ItsFrameHoldsTheBorderAndTheBars) {
    struct Case {
        border_style border;
        bool horizontal, vertical;
        BRect frame;
        BPoint targetAt;
    };
    // The scroll view keeps the target's old left top, (10, 20), and moves the target to just
    // inside the border. A bar adds 15 pixels and a border adds its thickness on both sides: with
    // the fancy border, 110 + 15 + 2 * 2 = 129. A vertical bar adds width and a horizontal one
    // adds height.
    const Case cases[] = {
        {B_NO_BORDER, true, true, BRect(10, 20, 125, 235), BPoint(0, 0)},
        {B_PLAIN_BORDER, true, true, BRect(10, 20, 127, 237), BPoint(1, 1)},
        {B_FANCY_BORDER, true, true, BRect(10, 20, 129, 239), BPoint(2, 2)},
        {B_NO_BORDER, false, true, BRect(10, 20, 125, 220), BPoint(0, 0)},
        {B_NO_BORDER, true, false, BRect(10, 20, 110, 235), BPoint(0, 0)},
    };
    for (const Case& c : cases) {
        auto* target = new BView(BRect(10, 20, 110, 220), "target", B_FOLLOW_ALL_SIDES, 0);
        BScrollView scroll("scroll", target, B_FOLLOW_ALL_SIDES, 0, c.horizontal, c.vertical,
                           c.border);
        EXPECT_EQ(scroll.Frame(), c.frame) << "border " << c.border;
        EXPECT_EQ(target->Frame().LeftTop(), c.targetAt) << "border " << c.border;
        EXPECT_EQ(target->Parent(), &scroll);
        EXPECT_EQ(scroll.ScrollBar(B_HORIZONTAL) != nullptr, c.horizontal);
        EXPECT_EQ(scroll.ScrollBar(B_VERTICAL) != nullptr, c.vertical);
    }
}

} // namespace
} // namespace interface_test
