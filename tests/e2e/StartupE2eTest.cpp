// SPDX-License-Identifier: MIT
// Start-up: both windows at their frames, an empty board with its grid lines, and the panel's
// buttons and ridges where they belong.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/e2e/PanelPicture.h"

namespace e2e {
namespace {

using StartupE2eTest = MoxcelE2eTest;

TEST_F(StartupE2eTest, WindowsStandAtTheirFrames) {
    ExpectWindowsAtTheirFrames();
}

TEST_F(StartupE2eTest, BoardIsEmptyWithGridLinesOnEveryFifteenthPixel) {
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
        const platform::IntRect frame = b.frame.Offset(750, 100);
        EXPECT_EQ(frameFaults(shot, frame, kPanelPixel), "");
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
    const Ridge ridges[] = {
        {134, 0xEFEFEF},    {135, 0xA2A2A2},    {429, 0xEFEFEF},    {430, 0xA2A2A2},
        {133, kPanelPixel}, {136, kPanelPixel}, {428, kPanelPixel}, {431, kPanelPixel},
    };
    const platform::PixelBuffer shot = Shot("panel");
    for (const Ridge& r : ridges) {
        int wrong = 0;
        for (int x = 0; x <= 200; ++x)
            wrong += (shot.Pixel(onPanel(x, r.y).x, onPanel(x, r.y).y) & 0xffffff) != r.pixel;
        EXPECT_EQ(wrong, 0) << "panel row " << r.y;
    }
}

} // namespace
} // namespace e2e
