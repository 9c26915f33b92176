// SPDX-License-Identifier: MIT
// The interface kit on the SDL2 backend under an Xvfb of the test's own: real native windows
// at their frames, showing what their views draw, and a real click reaching a view.

#include "platform/testing/HeadlessDisplay.h"
#include "tests/platform/interface/ApplicationOnXvfb.h"
#include "tests/platform/interface/TestViews.h"
#include "tests/support/XvfbDisplay.h"

#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace interface_test {
namespace {

// Kept packed because screen pixels are compared with them directly; color_of() unpacks them for
// the views.
constexpr uint32 kPanel = 0x00d8d8d8;
constexpr uint32 kRed = 0x00c81e1e;
constexpr uint32 kGreen = 0x001ea03c;
constexpr uint32 kBlue = 0x001e3cb4;

rgb_color color_of(uint32 pixel) {
    return platform::unpack_color(pixel);
}

class InterfaceOnSdlTest : public ApplicationOnXvfb {
protected:
    void SetUp() override { StartApplication(); }
};

TEST_F(InterfaceOnSdlTest, TwoWindowsShowTheirViewsAtTheirFrames) {
    auto* titled = new TestWindow(BRect(100, 100, 399, 299), "Moxcel", B_DOCUMENT_WINDOW);
    auto* red = new FilledView(BRect(0, 0, 299, 199), color_of(kRed), B_FOLLOW_ALL_SIDES);
    // Lies in the red view at (100, 50), so on the screen it covers (200, 150) to (299, 249), and
    // (300, 250) is red again.
    auto* green = new FilledView(BRect(100, 50, 199, 149), color_of(kGreen));
    red->AddChild(green);
    titled->AddChild(red);

    auto* modal =
        new TestWindow(BRect(500, 150, 699, 349), "About", B_MODAL_WINDOW_LOOK, B_NOT_RESIZABLE);
    auto* blue = new FilledView(BRect(0, 0, 199, 199), color_of(kBlue));
    blue->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    // Leaves a rim ten pixels wide in the view colour: on the screen blue runs from (510, 160) to
    // (689, 339), with the panel colour around it up to (699, 349).
    blue->onDraw = [blue](BRect) { blue->FillRect(BRect(10, 10, 189, 189)); };
    modal->AddChild(blue);

    titled->Show();
    modal->Show();
    ASSERT_TRUE(Settle());
    // The single reads below take the screen as it is at that moment, so first wait for the far
    // corner of each window's drawing to appear.
    ASSERT_TRUE(xvfb->WaitForScreenPixel(399, 299, kRed));
    ASSERT_TRUE(xvfb->WaitForScreenPixel(689, 339, kBlue));

    EXPECT_EQ(xvfb->ScreenPixel(100, 100), kRed);
    EXPECT_NE(xvfb->ScreenPixel(99, 100), kRed);
    EXPECT_NE(xvfb->ScreenPixel(400, 299), kRed);
    EXPECT_EQ(xvfb->ScreenPixel(200, 150), kGreen);
    EXPECT_EQ(xvfb->ScreenPixel(299, 249), kGreen);
    EXPECT_EQ(xvfb->ScreenPixel(300, 250), kRed);
    EXPECT_EQ(xvfb->ScreenPixel(500, 150), kPanel);
    EXPECT_EQ(xvfb->ScreenPixel(510, 160), kBlue);
    EXPECT_EQ(xvfb->ScreenPixel(699, 349), kPanel);
    // The modal look's frame lies around the content, outside the frame rectangle.
    const uint32 root = xvfb->ScreenPixel(1000, 750);
    // The content starts at column 500 and ends at row 349, so the border's pixels are counted
    // outwards from column 499 and row 350.
    for (int i = 1; i <= modal->BorderWidth(); ++i) {
        EXPECT_NE(xvfb->ScreenPixel(500 - i, 200), root) << "left border " << i;
        EXPECT_NE(xvfb->ScreenPixel(600, 349 + i), root) << "bottom border " << i;
    }
    EXPECT_NE(xvfb->ScreenPixel(500 - 1, 200), kPanel) << "no line between content and frame";
    // One pixel beyond the border the bare root window shows again, so the border is no wider than
    // BorderWidth() says.
    EXPECT_EQ(xvfb->ScreenPixel(500 - modal->BorderWidth() - 1, 200), root);
    auto geometry = xvfb->WindowGeometry(xvfb->FindWindow("About"));
    ASSERT_TRUE(geometry);
    int border = modal->BorderWidth();
    // The native window includes the border on both sides: a border of 5 would put it at x 495
    // with a width of 200 + 10 = 210.
    EXPECT_EQ(geometry->x, 500 - border);
    EXPECT_EQ(geometry->width, 200 + 2 * border);

    // Optional: a picture is taken only when the variable names a folder, and its outcome does not
    // affect the test.
    if (const char* folder = std::getenv("MOXCEL_SCREENSHOTS"))
        test_support::run_command(std::string("import -display ") + xvfb->Name() +
                                  " -window root " + folder + "/interface-two-windows.png");

    // A click of the user's reaches the view under it, in its coordinates.
    ASSERT_EQ(
        test_support::run_command("xdotool mousemove 250 170 sleep 0.1 mousedown 1 sleep 0.05 "
                                  "mouseup 1")
            .status,
        0);
    // The click comes in through the X server, so the test polls for the release; the press
    // precedes it and can be checked afterwards. The lock is held for each look because the
    // window's thread fills these lists.
    ASSERT_TRUE(platform::testing::HeadlessDisplay::WaitUntil([&] {
        titled->Lock();
        bool clicked = !green->ups.empty();
        titled->Unlock();
        return clicked;
    }));
    titled->Lock();
    ASSERT_EQ(green->downs.size(), 1u);
    // The green view's origin is at (200, 150) on the screen, so the click at (250, 170) is (50,
    // 20) in the view.
    EXPECT_EQ(green->downs[0], BPoint(50, 20));
    titled->Unlock();
}

} // namespace
} // namespace interface_test
