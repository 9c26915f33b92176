// SPDX-License-Identifier: MIT
// Editing with the mouse and running the simulation: cells drawn by clicks and drags, removed
// with the secondary button, and a glider that flies while started and stays when stopped.

#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"

#include <thread>

namespace e2e {
namespace {

// Travels towards growing x and y; far enough from the board's edges to fly freely.
const Cells kGlider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

using SimulationE2eTest = MoxcelE2eTest;

TEST_F(SimulationE2eTest, GliderDrawnWithTheMouseFliesWhileStartedAndStaysWhenStopped) {
    ClickCells(kGlider);
    ASSERT_EQ(WaitForBoard("glider-drawn", kGlider), "");
    const platform::PixelBuffer readingStart = Shot("start-button");

    Click(kStartButton);
    platform::PixelBuffer shot;
    int generations = -1;
    bool flew = WaitForScreen(
        "running",
        [&](const platform::PixelBuffer& s) {
            generations = generationsBetween(kGlider, cellsShown(s, {}), 60);
            return generations >= 4;
        },
        &shot);
    ASSERT_TRUE(flew) << "the board shows " << describe(cellsShown(shot, {}));
    EXPECT_FALSE(sameArea(shot, readingStart, kStartButtonFrame)) << "the button still reads Start";

    Click(kStartButton);
    ASSERT_TRUE(WaitForScreen("stopped", [&](const platform::PixelBuffer& s) {
        return sameArea(s, readingStart, kStartButtonFrame);
    })) << "the button never read Start again";
    // The generation under way when Stop came is the last one shown.
    const platform::PixelBuffer stopped = Shot("stopped");
    const Cells stoppedCells = cellsShown(stopped, {});
    const int stoppedAt = generationsBetween(kGlider, stoppedCells, 80);
    ASSERT_GE(stoppedAt, generations) << "the board shows " << describe(stoppedCells);
    EXPECT_EQ(boardDifferences(stopped, stoppedCells, {}), "");

    // Three pauses at the first speed: nothing moves while stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const platform::PixelBuffer later = Shot("still-stopped");
    EXPECT_EQ(boardDifferences(later, stoppedCells, {}), "");
}

using MouseEditingE2eTest = MoxcelE2eTest;

TEST_F(MouseEditingE2eTest, DragDrawsAlongThePathAndTheSecondaryButtonRemovesOneCell) {
    std::vector<ScreenPoint> path;
    Cells line;
    for (int x = 5; x <= 12; ++x) {
        path.push_back(onCell({x, 20}));
        line.insert({x, 20});
    }
    ASSERT_TRUE(drag(path));
    ASSERT_EQ(WaitForBoard("line-drawn", line), "");

    Click(onCell({8, 20}), 3);
    line.erase({8, 20});
    EXPECT_EQ(WaitForBoard("cell-removed", line), "");

    // The primary button on a live cell keeps it; the secondary button on an empty cell changes
    // nothing. A cell drawn after both clicks shows once the board has handled them.
    Click(onCell({9, 20}));
    Click(onCell({8, 30}), 3);
    Click(onCell({14, 30}));
    line.insert({14, 30});
    EXPECT_EQ(WaitForBoard("no-toggle", line), "");
}

} // namespace
} // namespace e2e
