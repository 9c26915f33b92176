// SPDX-License-Identifier: MIT
// Input at device scale 2: the screen's pixels in, logical pixels out. A window of frame
// (100, 100, 299, 299) covers the screen's (200, 200) to (599, 599); every position a view is
// given is the logical pixel that holds the device pixel, counted from the window's content
// wherever a window manager put it; steps and frames stay logical.

#include "platform/app/AppDefs.h"
#include "platform/interface/Screen.h"
#include "platform/interface/ScrollView.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <vector>

namespace interface_test {
namespace {

class ScaledInputTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(display.Server().SetScale(2));
        display.Server().SetScreenFrame({0, 0, 2047, 1535});
        window = new TestWindow(BRect(100, 100, 299, 299), "scaled", B_TITLED_WINDOW);
        back = new TestView(BRect(10, 10, 109, 109), "back");
        front = new TestView(BRect(60, 60, 159, 159), "front");
        window->AddChild(back);
        window->AddChild(front);
        window->Show();
        ASSERT_TRUE(Settle());
    }

    platform::IntRect NativeFrame() { return display.Server().Windows().at(0).frame; }

    BRect Locked(BRect (BWindow::*what)() const) {
        window->Lock();
        BRect rect = (window->*what)();
        window->Unlock();
        return rect;
    }

    TestWindow* window = nullptr;
    TestView* back = nullptr;
    TestView* front = nullptr;
};

TEST_F(ScaledInputTest, TheNativeWindowIsTwiceTheFrameWhichStaysLogical) {
    EXPECT_EQ(NativeFrame(), (platform::IntRect{200, 200, 599, 599}));
    EXPECT_EQ(Locked(&BWindow::Frame), BRect(100, 100, 299, 299));
    EXPECT_EQ(Locked(&BWindow::Bounds), BRect(0, 0, 199, 199));
    EXPECT_EQ(BScreen().Frame(), BRect(0, 0, 1023, 767)) << "the screen in logical pixels";
    std::optional<platform::PixelBuffer> pixels = display.WindowPixels(window);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), 400);
    EXPECT_EQ(pixels->Height(), 400);
}

TEST_F(ScaledInputTest, APressGoesToTheLogicalPixelThatHoldsTheDevicePixel) {
    struct Press {
        BPoint device;
        TestView* view;
        BPoint where;
    };
    const Press presses[] = {
        {BPoint(220, 220), back, BPoint(0, 0)},    {BPoint(221, 221), back, BPoint(0, 0)},
        {BPoint(222, 223), back, BPoint(1, 1)},    {BPoint(339, 361), front, BPoint(9, 20)},
        {BPoint(419, 419), front, BPoint(49, 49)}, {BPoint(219, 300), nullptr, BPoint()},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(testing::Message() << press.device.x << ", " << press.device.y);
        const size_t backBefore = back->downs.size(), frontBefore = front->downs.size();
        display.Click(press.device);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(back->downs.size(), backBefore + (press.view == back));
        EXPECT_EQ(front->downs.size(), frontBefore + (press.view == front));
        if (press.view != nullptr) {
            EXPECT_EQ(press.view->downs.back(), press.where);
            EXPECT_EQ(press.view->ups.back(), press.where);
        }
    }
}

TEST_F(ScaledInputTest, GetMouseGivesThePointerInLogicalPixels) {
    BPoint sampled(-1, -1);
    back->onMouseDown = [&](BPoint) {
        uint32 buttons = 0;
        back->GetMouse(&sampled, &buttons, false);
    };
    display.MoveMouse(BPoint(245, 263));
    display.Press(BPoint(245, 263));
    ASSERT_TRUE(Settle());
    display.Release(BPoint(245, 263));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(sampled, BPoint(12, 21));
}

// A window manager may put a window at an odd device pixel and give it an odd size.
TEST_F(ScaledInputTest, AFrameFromOutsideIsRoundedDownAndInputCountsFromTheContent) {
    ASSERT_TRUE(display.ResizeAsUser(window, BRect(201, 301, 601, 651)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Locked(&BWindow::Frame), BRect(100, 150, 299, 324));
    EXPECT_EQ(NativeFrame(), (platform::IntRect{201, 301, 601, 651})) << "left as it was put";
    // Device 222 is the content's 22nd pixel: logical 10, the view's first column.
    display.Click(BPoint(222, 322));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(back->downs.size(), 1u);
    EXPECT_EQ(back->downs[0], BPoint(0, 0));
}

TEST_F(ScaledInputTest, ADropArrivesAtTheLogicalPixelThatHoldsIt) {
    std::vector<BPoint> drops;
    window->onMessage = [&](BMessage* message) {
        if (message->what == B_SIMPLE_DATA)
            drops.push_back(message->GetPoint("where", BPoint(-1, -1)));
    };
    // Over "back", which leaves it to the window: window coordinates.
    ASSERT_TRUE(display.Server().InjectDrop(BPoint(241, 261), {{"/tmp/a.rle"}, ""}));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], BPoint(20, 30));
}

TEST_F(ScaledInputTest, ArrowsAndTheWheelStepInLogicalPixels) {
    auto* target = new TestView(BRect(0, 0, 150, 150), "target");
    auto* scroll = new BScrollView("scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true,
                                   B_NO_BORDER);
    window->Lock();
    window->AddChild(scroll);
    window->Unlock();
    ASSERT_TRUE(Settle());
    auto scrolled = [&] {
        window->Lock();
        float top = target->Bounds().top;
        window->Unlock();
        return top;
    };
    // The bar's lower arrow is at window (151..165, 136..150): device (502..531, 472..501).
    display.Click(BPoint(516, 490));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(scrolled(), 16);
    display.TurnWheel(BPoint(300, 300), BPoint(0, 1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(scrolled(), 16 + 3 * 16);
}

} // namespace
} // namespace interface_test
