// SPDX-License-Identifier: MIT
// Start-up: the two windows, the panel's controls with their first values, an empty board and
// nothing computed before Start.

#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "platform/interface/StringView.h"
#include "tests/system/MoxcelTest.h"

#include <string>

namespace system_test {
namespace {

using StartupTest = MoxcelTest;

TEST_F(StartupTest, BothWindowsAtTheirFramesWithTheirTitles) {
    auto windows = display.Server().Windows();
    ASSERT_EQ(windows.size(), 2u);
    // Keyed by title, so the order in which the server lists the windows does not matter. A title
    // that is missing gets a default frame from the map, which then fails the comparison.
    std::map<std::string, platform::IntRect> frames;
    for (const auto& window : windows)
        frames[window.title] = window.frame;
    EXPECT_EQ(frames["Moxcel"], (platform::IntRect{100, 100, 700, 700}));
    EXPECT_EQ(frames["Moxcel Controls"], (platform::IntRect{750, 100, 950, 700}));
}

TEST_F(StartupTest, TheWindowsCarryTheApplicationsIcons) {
    const std::vector<platform::WindowIcon> icons = display.Server().WindowIcons();
    ASSERT_EQ(icons.size(), 3u);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i].width, 16 * int32(i + 1));
        EXPECT_EQ(icons[i].height, 16 * int32(i + 1));
    }
}

TEST_F(StartupTest, PanelControlsStandAtTheirFramesWithTheirLabelsAndValues) {
    // Holding each control as a BControl lets buttons, the check box and the sliders share one
    // loop.
    struct Expected {
        BControl* control;
        const char* name;
        const char* label;
        BRect frame; // the slider's and colour control's height are their own
        int32 value;
    };
    const Expected controls[] = {
        {app->gridBox, "grid", " Show grid ", BRect(15, 10, 165, 40), 1},
        {app->zoomSlider, "zoom", "Zoom:", BRect(15, 40, 185, 60), 15},
        {app->speedSlider, "speed", "Speed:", BRect(15, 85, 185, 105), 5},
        {app->aboutButton, "about", " ? ", BRect(175, 5, 195, 25), 0},
        {app->specialButton, "special", "Special Patterns", BRect(15, 440, 185, 470), 0},
        {app->randomButton, "random", "Random Pattern", BRect(15, 480, 185, 510), 0},
        {app->killButton, "clear", "Kill All", BRect(15, 520, 185, 550), 0},
        {app->startButton, "start", "Start", BRect(15, 560, 185, 590), 0},
    };
    // The window's lock keeps its thread from changing the controls during the reads. Everything
    // up to the Unlock is an EXPECT, since an ASSERT that failed would return with the window
    // still locked.
    ASSERT_TRUE(app->controlsWindow->Lock());
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(e.control->Name(), e.name);
        EXPECT_STREQ(e.control->Label(), e.label);
        EXPECT_EQ(e.control->Value(), e.value);
        const BRect frame = e.control->Frame();
        // Only the left, top and right edges are compared, so the bottom values in the table are
        // not checked for any control.
        EXPECT_EQ(frame.LeftTop(), e.frame.LeftTop());
        EXPECT_EQ(frame.right, e.frame.right);
    }
    int32 low = 0, high = 0;
    app->zoomSlider->GetLimits(&low, &high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 25);
    app->speedSlider->GetLimits(&low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 9);
    // Five marks over the range 5 to 25 stand 5 apart: 5, 10, 15, 20 and 25.
    EXPECT_EQ(app->zoomSlider->HashMarkCount(), 5);
    EXPECT_EQ(app->zoomSlider->HashMarks(), B_HASH_MARKS_BOTTOM);
    // A colour control packs red, green and blue from the top byte down and leaves the low byte
    // zero here, so 0x7378B800 is red 115, green 120, blue 184. The cast to unsigned is needed
    // because 0xAAAAAA00 does not fit a positive int32.
    EXPECT_EQ(uint32(app->backColor->Value()), 0xAAAAAA00u);
    EXPECT_EQ(uint32(app->frontColor->Value()), 0x7378B800u);
    EXPECT_EQ(app->backColor->Frame().LeftTop(), BPoint(15, 170));
    EXPECT_EQ(app->frontColor->Frame().LeftTop(), BPoint(15, 315));
    EXPECT_STREQ(app->backString->Text(), "Background color:");
    EXPECT_STREQ(app->frontString->Text(), "Foreground color:");
    EXPECT_EQ(app->backString->Frame(), BRect(15, 140, 185, 160));
    EXPECT_EQ(app->frontString->Frame(), BRect(15, 285, 185, 305));
    EXPECT_EQ(app->startButton->Command(), uint32('stgm'));
    app->controlsWindow->Unlock();
}

TEST_F(StartupTest, TheBoardIsEmptyAndNothingRunsBeforeStart) {
    EXPECT_TRUE(World().empty());
    EXPECT_TRUE(ViewWorld().empty());
    // Each window keeps its own thread id, so both are looked up. A spawned thread stays suspended
    // until it is resumed, which is the state expected before Start.
    for (LWindow* window : {app->boardWindow, app->controlsWindow}) {
        thread_info info{};
        ASSERT_EQ(get_thread_info(window->lifeThread, &info), B_OK);
        EXPECT_EQ(info.state, B_THREAD_SUSPENDED) << window->Title();
        EXPECT_STREQ(info.name, "life work");
        EXPECT_EQ(info.priority, B_NORMAL_PRIORITY);
    }
    // The empty board shows its background with grid lines on multiples of 15.
    EXPECT_TRUE(same_color(display.ScreenPixel(BPoint(100 + 7, 100 + 7)), kBackground));
    // The board's content begins at (100, 100) on the screen. An x of 15 is on the first vertical
    // line after the origin while y 7 is inside a cell; the next check swaps the roles, with y 30
    // on the second horizontal line.
    EXPECT_TRUE(same_color(display.ScreenPixel(BPoint(100 + 15, 100 + 7)), kGridColor));
    EXPECT_TRUE(same_color(display.ScreenPixel(BPoint(100 + 7, 100 + 30)), kGridColor));
    // The pause is in microseconds and matches slider position 5: (10 - 5) * 100000.
    EXPECT_EQ(speed.load(), 500000);
    EXPECT_EQ(zoom.load(), 15);
    EXPECT_TRUE(grid.load());
}

} // namespace
} // namespace system_test
