// SPDX-License-Identifier: MIT
#include "platform/interface/ScrollView.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

namespace interface_test {
namespace {

using platform::testing::same_color;

constexpr rgb_color kTarget = {170, 170, 170, 255};

struct Follower {
    uint32 mode;
    // Edges are inclusive, so BRect(0, 0, 9, 9) is ten pixels each way.
    BRect before;
    BRect after; // once the parent is 100 wider and 50 taller
};

// The window (100, 100, 399, 399) grows to (100, 100, 499, 449) as the user, or the program,
// resizes it.
class ResizeTest : public InterfaceTest, public ::testing::WithParamInterface<bool> {
protected:
    void Resize(BWindow* window) {
        if (GetParam()) {
            ASSERT_TRUE(display.ResizeAsUser(window, BRect(100, 100, 499, 449)));
        } else {
            // ResizeTo() takes right minus left and bottom minus top, not a pixel count: 499 - 100
            // = 399 and 449 - 100 = 349, which gives the same frame as the user's branch. The test
            // runs outside the window's thread, so it must hold the lock.
            window->Lock();
            window->ResizeTo(399, 349);
            window->Unlock();
        }
        ASSERT_TRUE(Settle());
    }
};

TEST_P(ResizeTest, ViewsFollowTheEdgesTheirResizingModesName) {
    // An edge tied to the right or bottom moves by the full 100 or 50. A view centred both ways
    // moves by half the growth: 140 + 50 = 190 across and 140 + 25 = 165 down.
    const Follower followers[] = {
        {B_FOLLOW_ALL_SIDES, BRect(10, 10, 289, 289), BRect(10, 10, 389, 339)},
        {B_FOLLOW_RIGHT | B_FOLLOW_TOP, BRect(250, 10, 289, 49), BRect(350, 10, 389, 49)},
        {B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, BRect(10, 250, 49, 289), BRect(10, 300, 49, 339)},
        {B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, BRect(10, 270, 289, 289), BRect(10, 320, 389, 339)},
        {B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT, BRect(270, 10, 289, 289), BRect(370, 10, 389, 339)},
        {B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(140, 140, 159, 159),
         BRect(190, 165, 209, 184)},
        {B_FOLLOW_NONE, BRect(0, 0, 9, 9), BRect(0, 0, 9, 9)},
    };
    auto* window = new TestWindow(BRect(100, 100, 399, 399), "resizing", B_DOCUMENT_WINDOW);
    std::vector<TestView*> views;
    for (const Follower& follower : followers) {
        views.push_back(
            new TestView(follower.before, "follower", follower.mode, B_WILL_DRAW | B_FRAME_EVENTS));
        window->AddChild(views.back());
    }
    // Inside the first view, following its parent, not the window.
    auto* nested = new TestView(BRect(200, 0, 279, 279), "nested",
                                B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT, B_WILL_DRAW);
    views[0]->AddChild(nested);
    views[0]->SetViewColor(kTarget);
    window->Show();
    ASSERT_TRUE(Settle());

    Resize(window);
    window->Lock();
    EXPECT_EQ(window->Frame(), BRect(100, 100, 499, 449));
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 399, 349));
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i]->Frame(), followers[i].after)
            << "mode " << std::hex << followers[i].mode;
    // Its parent grew by the same 100 by 50, so 200 to 279 moves to 300 to 379 and the bottom goes
    // from 279 to 329. That is a change of height, which makes the missing FrameResized() below a
    // matter of flags.
    EXPECT_EQ(nested->Frame(), BRect(300, 0, 379, 329));
    window->Unlock();

    ASSERT_EQ(window->resizes.size(), 1u);
    EXPECT_EQ(window->resizes[0], BPoint(399, 349));
    ASSERT_EQ(views[0]->resizes.size(), 1u) << "B_FRAME_EVENTS asks for FrameResized()";
    EXPECT_EQ(views[0]->resizes[0], BPoint(379, 329));
    EXPECT_TRUE(views[1]->resizes.empty()) << "a view that only moved was told it resized";
    EXPECT_TRUE(nested->resizes.empty()) << "FrameResized() without B_FRAME_EVENTS";

    // Redrawn at the new size, where no other view covers the first one.
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(305, 200)), kTarget));
    // The point before this one is past the old right edge at 289 but left of the nested view,
    // which now starts at 10 + 300 = 310. This one is past the old bottom edge at 289 but above
    // the strip that now starts at 320.
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(250, 310)), kTarget));
    EXPECT_FALSE(same_color(display.WindowPixel(window, BPoint(395, 345)), kTarget));
}

TEST_P(ResizeTest, AScrollViewsBarsFollowTheirEdges) {
    auto* window = new TestWindow(BRect(100, 100, 399, 399), "scrolling", B_DOCUMENT_WINDOW);
    auto* target = new TestView(BRect(0, 0, 284, 284), "target", B_FOLLOW_ALL_SIDES);
    target->SetViewColor(kTarget);
    auto* scroll =
        new BScrollView("scroll", target, B_FOLLOW_ALL_SIDES, B_WILL_DRAW, true, true, B_NO_BORDER);
    window->AddChild(scroll);
    BScrollBar* vertical = scroll->ScrollBar(B_VERTICAL);
    BScrollBar* horizontal = scroll->ScrollBar(B_HORIZONTAL);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(scroll->Frame(), BRect(0, 0, 299, 299)) << "the target widened by two bars";
    EXPECT_EQ(vertical->Frame(), BRect(285, 0, 299, 284));
    EXPECT_EQ(horizontal->Frame(), BRect(0, 285, 284, 299));
    window->Show();
    ASSERT_TRUE(Settle());

    Resize(window);
    window->Lock();
    EXPECT_EQ(scroll->Frame(), BRect(0, 0, 399, 349));
    EXPECT_EQ(target->Frame(), BRect(0, 0, 384, 334));
    EXPECT_EQ(vertical->Frame(), BRect(385, 0, 399, 334));
    EXPECT_EQ(horizontal->Frame(), BRect(0, 335, 384, 349));
    window->Unlock();
    // This is the target's last pixel after growing; the next two points fall inside the vertical
    // and the horizontal bar.
    EXPECT_TRUE(same_color(display.WindowPixel(window, BPoint(384, 334)), kTarget));
    EXPECT_FALSE(same_color(display.WindowPixel(window, BPoint(392, 100)), kTarget));
    EXPECT_FALSE(same_color(display.WindowPixel(window, BPoint(100, 342)), kTarget));
}

INSTANTIATE_TEST_SUITE_P(ByUserAndByProgram, ResizeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByUser" : "ByProgram";
                         });

} // namespace
} // namespace interface_test
