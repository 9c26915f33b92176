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

TEST(ScrollViewTest, ItsFrameHoldsTheBorderAndTheBars) {
    struct Case {
        border_style border;
        bool horizontal, vertical;
        BRect frame;
        BPoint targetAt;
    };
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
