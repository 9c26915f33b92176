// SPDX-License-Identifier: MIT
// Taking changes back as a person does, with openbox and without a window manager: a stroke
// undone and redone, a glider's run undone from the controls window, Delete undone, and Reset
// after a run.

#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"

namespace e2e {
namespace {

// Travels towards growing x and y.
const Cells kGlider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

class HistoryE2eTest : public MoxcelOnDesktopTest {
protected:
    // Clicks the glider in, and starts it at speed 9; true once the screen shows it at least
    // `generations` on.
    bool StartAGlider(int generations) {
        ClickCells(kGlider);
        EXPECT_EQ(WaitForBoard("glider", kGlider), "");
        Click(kSpeedNine);
        Click(kStartButton);
        return ShowsTheGliderOn(generations, "running");
    }
    bool ShowsTheGliderOn(int generations, const std::string& label) {
        platform::PixelBuffer shot;
        const bool flew = WaitForScreen(
            label,
            [&](const platform::PixelBuffer& s) {
                return generationsBetween(kGlider, cellsShown(s, {}), 80) >= generations;
            },
            &shot);
        EXPECT_TRUE(flew) << "the board shows " << describe(cellsShown(shot, {}));
        return flew;
    }
};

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
    const platform::PixelBuffer readingStart = Shot("start-button");
    ASSERT_TRUE(StartAGlider(20));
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
    ASSERT_TRUE(StartAGlider(8));
    Click(kStartButton);
    // Stop was the last click: the keyboard is the controls window's.
    ASSERT_TRUE(typeKeys("ctrl+r"));
    EXPECT_EQ(WaitForBoard("reset", kGlider), "");
    ASSERT_TRUE(typeKeys("ctrl+z"));
    EXPECT_TRUE(ShowsTheGliderOn(8, "reset-undone")) << "undoing Reset brought nothing back";
}

INSTANTIATE_TEST_SUITE_P(Desktops, HistoryE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
