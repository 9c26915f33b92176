// SPDX-License-Identifier: MIT
// Start-up: both windows at their frames, an empty board with its grid lines, the panel's
// buttons and ridges where they belong, and the X display whatever SDL_VIDEODRIVER says.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/e2e/PanelPicture.h"

namespace e2e {
namespace {

using StartupE2eTest = MoxcelE2eTest;

TEST_F(StartupE2eTest, WindowsStandAtTheirFrames) {
    ExpectWindowsAtTheirFrames();
}

TEST_F(StartupE2eTest, BoardIsEmptyWithGridLinesOnEveryFifteenthPixel) {
    // No live cells are expected, so any cell drawn at start-up is reported as a difference.
    EXPECT_EQ(boardDifferences(Shot("board"), {}, {}), "");
}

TEST_F(StartupE2eTest, PanelButtonsStandAtTheirFramesWithTheirLabels) {
    struct Button {
        const char* label;
        platform::IntRect frame; // in the panel
    };
    const Button buttons[] = {
        {" ? ", {175, 5, 195, 25}},
        {"Special Patterns", {15, 440, 185, 470}},
        {"Random Pattern", {15, 480, 185, 510}},
        {"Kill All", {15, 520, 185, 550}},
        {"Start", {15, 560, 185, 590}},
    };
    const platform::PixelBuffer shot = Shot("panel");
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.label);
        // The panel's origin is at (750, 100) on the screen, so Start's frame becomes (765, 660)
        // to (935, 690).
        const platform::IntRect frame = b.frame.Offset(750, 100);
        EXPECT_EQ(frameFaults(shot, frame, kPanelPixel), "");
        // Two pixels are cut from each side so that dark edge lines do not count as text; for
        // Start that leaves 167 by 27 pixels.
        const platform::IntRect face = {frame.left + 2, frame.top + 2, frame.right - 2,
                                        frame.bottom - 2};
        EXPECT_GE(darkPixels(shot, face), 10) << "no label drawn";
    }
}

TEST_F(StartupE2eTest, RidgesSeparateThePanelsGroups) {
    struct Ridge {
        int y;
        uint32 pixel;
    };
    // Each ridge is a light row above a dark one. The rows just above and below must be plain
    // panel, so a ridge that is thicker or one row off fails too.
    const Ridge ridges[] = {
        {134, 0xEFEFEF},    {135, 0xA2A2A2},    {429, 0xEFEFEF},    {430, 0xA2A2A2},
        {133, kPanelPixel}, {136, kPanelPixel}, {428, kPanelPixel}, {431, kPanelPixel},
    };
    const platform::PixelBuffer shot = Shot("panel");
    for (const Ridge& r : ridges) {
        int wrong = 0;
        // Both ends are included, so 201 pixels are compared, and a single one of another colour
        // fails the row.
        for (int x = 0; x <= 200; ++x)
            wrong += (shot.Pixel(onPanel(x, r.y).x, onPanel(x, r.y).y) & 0xffffff) != r.pixel;
        EXPECT_EQ(wrong, 0) << "panel row " << r.y;
    }
}

// SDL_VIDEODRIVER as a user may have set it for a whole Wayland desktop, or left over: the
// windows open on the X display all the same (Xwayland's, on such a desktop) and take input.
class UsersVideoDriverTest : public MoxcelE2eTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<std::string> ProgramEnvironment() const override {
        return {std::string("SDL_VIDEODRIVER=") + GetParam(), "WAYLAND_DISPLAY=wayland-0"};
    }
};

TEST_P(UsersVideoDriverTest, TheWindowsOpenOnTheXDisplayAndTakeInput) {
    // SetUp has waited until both windows show on the X display.
    Click(onCell({4, 5}));
    EXPECT_EQ(WaitForBoard("drawn", {{4, 5}}), "");
    EXPECT_EQ(ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, UsersVideoDriverTest, ::testing::Values("wayland", "dummy"),
                         [](const ::testing::TestParamInfo<const char*>& driver) {
                             return std::string(driver.param);
                         });

} // namespace
} // namespace e2e
