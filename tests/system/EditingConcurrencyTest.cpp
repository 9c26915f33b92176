// SPDX-License-Identifier: MIT
// Every kind of edit at once, from every window that makes them, while the simulation runs at
// its fastest: the boards stay whole and end up the same.

#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "tests/system/BuiltInPatternCells.h"
#include "tests/system/MoxcelTest.h"

#include <algorithm>

namespace system_test {
namespace {

constexpr const char* kChooserTitle = "Moxcel Pattern Select";
constexpr bigtime_t kBusyFor = 3'000'000;
constexpr bigtime_t kBacklogBound = 20'000'000;
// A random fill makes cells alive 499 times, some cells more than once.
constexpr int kFillCells = 499;

class EditingConcurrencyTest : public MoxcelTest {
protected:
    // The board window goes on top of the choosers whenever it is clicked, and they lie within
    // it, so they are worked from the keyboard: Tab to row k's button (from no focus), then
    // Space.
    void PressRowByKeys(const BMessenger& chooser, int k) {
        for (int i = 0; i <= k; ++i)
            TypeKeyTo(chooser, B_TAB);
        TypeKeyTo(chooser, B_SPACE);
    }
};

TEST_F(EditingConcurrencyTest, DrawingPlacingFillingAndClearingWhileTheSimulationRuns) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    ClickControl(app->startButton);
    ASSERT_TRUE(Settle());

    // Nothing here waits for the windows to catch up: the board's thread draws, a chooser's
    // places, the controls' thread fills and clears, and the compute thread runs, all at once.
    // Each edit's cells are counted as they are asked for, to be matched with the lines.
    captureOutput();
    std::vector<BMessenger> used;
    int cellsMade = 0;
    int rounds = 0;
    for (const bigtime_t end = system_time() + kBusyFor; system_time() < end; ++rounds) {
        const int row = 20 + rounds % 10;
        // Queued whole while the board window is held, each gesture samples its press and its
        // release only: a drag makes the line between those two cells, 15 cells (one a column
        // from 1 to 15), a secondary click none.
        ASSERT_TRUE(app->boardWindow->Lock());
        if (rounds % 4 == 3) {
            display.Click(CellCentre(rounds % 16, row), B_SECONDARY_MOUSE_BUTTON);
        } else {
            display.Drag(CellCentre(1, row), CellCentre(15, row + 3), 6);
            cellsMade += 15;
        }
        app->boardWindow->Unlock();

        // Each chooser is chosen in once, and a new one opened when none is left unused.
        const std::vector<BMessenger> open = WindowsTitled(kChooserTitle);
        auto fresh = std::find_if(open.rbegin(), open.rend(), [&](const BMessenger& each) {
            return std::find(used.begin(), used.end(), each) == used.end();
        });
        if (fresh == open.rend()) {
            ClickControl(app->specialButton);
        } else {
            const int pattern = 1 + rounds % 9;
            PressRowByKeys(*fresh, pattern);
            used.push_back(*fresh);
            cellsMade += int(builtInPatternCells(pattern).size());
        }
        if (rounds % 3 == 0) {
            ClickControl(app->killButton);
        } else {
            ClickControl(app->randomButton);
            cellsMade += kFillCells;
        }
        // Now and then everything catches up, so that fills and clearings do not pile up on a
        // slow machine.
        if (rounds % 4 == 3 && !display.Settle(kBacklogBound))
            break;
    }
    const bool settled = display.Settle(kBacklogBound);
    const int made = countLines(capturedOutput(), kMakingAlive);
    ASSERT_TRUE(settled);
    // Every cell made alive in world was made alive in viewWorld too, each writing its line.
    EXPECT_EQ(made, 2 * cellsMade);

    for (const BMessenger& open : WindowsTitled(kChooserTitle)) {
        if (std::find(used.begin(), used.end(), open) == used.end())
            PressRowByKeys(open, 0);
    }
    ASSERT_TRUE(Settle());
    for (const BMessenger& open : WindowsTitled(kChooserTitle))
        EXPECT_TRUE(WaitUntilGone(open));
    ClickControl(app->startButton);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));

    const Board now = World();
    const Board shown = ViewWorld();
    EXPECT_EQ(cellsOf(shown), cellsOf(now));
    for (const Board* board : {&now, &shown}) {
        for (const auto& [point, entry] : *board) {
            EXPECT_TRUE(entry.alive) << point.x << ", " << point.y;
            EXPECT_EQ(entry.neighbours, 0) << point.x << ", " << point.y;
        }
    }
}

} // namespace
} // namespace system_test
