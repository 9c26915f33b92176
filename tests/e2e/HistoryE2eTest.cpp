// SPDX-License-Identifier: MIT
// Taking changes back as a person does, with openbox and without a window manager: a stroke
// undone and redone, a glider's run undone from the controls window, Delete undone, and Reset
// after a run.

#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"

namespace e2e {
namespace {

const ScreenPoint kStartButton = panelMiddle(15, 560, 185, 590);
const platform::IntRect kStartButtonFrame = platform::IntRect{15, 560, 185, 590}.Offset(750, 100);
// The speed slider's bar: its frame starts at panel (15, 85), the bar's middle row 22 below;
// speed 9 is at its right end.
const ScreenPoint kSpeedNine = onPanel(180, 107);
// Travels towards growing x and y.
const Cells kGlider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

bool sameArea(const platform::PixelBuffer& a, const platform::PixelBuffer& b,
              platform::IntRect area) {
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
        }
    }
    return true;
}

using HistoryE2eTest = MoxcelOnDesktopTest;

TEST_P(HistoryE2eTest, AStrokeIsUndoneAndRedone) {
    std::vector<ScreenPoint> path;
    Cells line;
    for (int x = 4; x <= 14; ++x) {
        path.push_back(onCell({x, 15}));
        line.insert({x, 15});
    }
    ASSERT_TRUE(drag(path));
    ASSERT_EQ(WaitForBoard("drawn", line), "");
    // The drag gave the board window the keyboard.
    ASSERT_TRUE(typeKeys("ctrl+z"));
    EXPECT_EQ(WaitForBoard("undone", {}), "");
    ASSERT_TRUE(typeKeys("ctrl+shift+z"));
    EXPECT_EQ(WaitForBoard("redone", line), "");
}

TEST_P(HistoryE2eTest, UndoInTheControlsWindowBringsARunGliderBack) {
    ClickCells(kGlider);
    ASSERT_EQ(WaitForBoard("glider", kGlider), "");
    const platform::PixelBuffer readingStart = Shot("start-button");
    Click(kSpeedNine);
    Click(kStartButton);
    platform::PixelBuffer shot;
    int generations = -1;
    const bool flew = WaitForScreen(
        "running",
        [&](const platform::PixelBuffer& s) {
            generations = generationsBetween(kGlider, cellsShown(s, {}), 80);
            return generations >= 20;
        },
        &shot);
    ASSERT_TRUE(flew) << "the board shows " << describe(cellsShown(shot, {}));
    // The last click was on Start: the keyboard is the controls window's, with openbox too.
    ASSERT_TRUE(typeKeys("ctrl+z"));
    EXPECT_EQ(WaitForBoard("undone", kGlider), "");
    EXPECT_TRUE(WaitForScreen("stopped", [&](const platform::PixelBuffer& s) {
        return sameArea(s, readingStart, kStartButtonFrame);
    })) << "the button never read Start again";
    EXPECT_EQ(boardDifferences(Shot("still-there"), kGlider, {}), "");
}

TEST_P(HistoryE2eTest, DeleteClearsTheBoardAndUndoBringsItBack) {
    const Cells cells = {{3, 3}, {20, 7}, {35, 30}, {2, 36}};
    ClickCells(cells);
    ASSERT_EQ(WaitForBoard("cells", cells), "");
    ASSERT_TRUE(typeKeys("Delete"));
    EXPECT_EQ(WaitForBoard("deleted", {}), "");
    ASSERT_TRUE(typeKeys("ctrl+z"));
    EXPECT_EQ(WaitForBoard("undone", cells), "");
}

TEST_P(HistoryE2eTest, ResetAfterARunBringsBackTheBoardItStartedFrom) {
    ClickCells(kGlider);
    ASSERT_EQ(WaitForBoard("glider", kGlider), "");
    Click(kSpeedNine);
    Click(kStartButton);
    ASSERT_TRUE(WaitForScreen("running", [&](const platform::PixelBuffer& s) {
        return generationsBetween(kGlider, cellsShown(s, {}), 80) >= 8;
    }));
    Click(kStartButton);
    // Stop was the last click: the keyboard is the controls window's.
    ASSERT_TRUE(typeKeys("ctrl+r"));
    EXPECT_EQ(WaitForBoard("reset", kGlider), "");
    ASSERT_TRUE(typeKeys("ctrl+z"));
    EXPECT_TRUE(WaitForScreen("reset-undone", [&](const platform::PixelBuffer& s) {
        return generationsBetween(kGlider, cellsShown(s, {}), 80) >= 8;
    })) << "undoing Reset did not bring the run's last board back";
}

INSTANTIATE_TEST_SUITE_P(Desktops, HistoryE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
