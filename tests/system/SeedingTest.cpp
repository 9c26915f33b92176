// SPDX-License-Identifier: MIT
// The random fill and the clearing, from the control panel's buttons.

#include "patterns/Catalogue.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

// The line count is twice the 499 cells that a fill leaves at most. It is expected again on the
// second click, when those cells are already alive, so it does not depend on how many cells are
// new.
constexpr int kFillLines = 998;

class SeedingTest : public MoxcelTest {
protected:
    // Clicks the button and returns what was written meanwhile.
    std::string ClickAndCapture(BView* button) {
        // Capturing has to begin before the click and end only after settling, or lines written by
        // the handlers would be missed. A failed settle is an EXPECT because ASSERT cannot be used
        // in a function that returns a value.
        captureOutput();
        ClickControl(button);
        EXPECT_TRUE(Settle());
        return capturedOutput();
    }

    void ExpectAllAlive(const Board& board) {
        for (const auto& [point, entry] : board)
            EXPECT_TRUE(entry.alive) << point.x << ", " << point.y;
    }
};

TEST_F(SeedingTest, RandomFillScattersTheSameCellsInItsSquareEveryTime) {
    const std::string firstOutput = ClickAndCapture(app->randomButton);
    const Board first = World();
    EXPECT_EQ(countLines(firstOutput, kMakingAlive), kFillLines);
    // On an empty board the range check and the comparisons below would pass without proving
    // anything.
    ASSERT_FALSE(first.empty());
    EXPECT_LE(first.size(), 499u);
    for (auto [x, y] : cellsOf(first)) {
        EXPECT_TRUE(x >= 2 && x <= 36 && y >= 2 && y <= 36) << x << ", " << y;
    }
    ExpectAllAlive(first);
    EXPECT_EQ(cellsOf(ViewWorld()), cellsOf(first));

    const std::string secondOutput = ClickAndCapture(app->randomButton);
    EXPECT_EQ(countLines(secondOutput, kMakingAlive), kFillLines);
    // No clearing happens between the two clicks, so a second fill with other positions would add
    // cells and show up here.
    EXPECT_EQ(cellsOf(World()), cellsOf(first));
    EXPECT_EQ(cellsOf(ViewWorld()), cellsOf(first));
}

TEST_F(SeedingTest, RandomFillKeepsTheCellsAlreadyThere) {
    ClickAndCapture(app->randomButton);
    // The fill made on an empty board is the reference for the union below, which works because
    // each click scatters the same cells.
    const Cells fill = cellsOf(World());

    // The gun overlaps the fill's square; the others lie outside it.
    Cells before = {{-5, -5}, {0, 0}, {40, 3}, {120, 90}};
    for (const PatternCell& cell : specialPatterns()[7].cells)
        before.insert({cell.x, cell.y});
    SetBoard(before);
    ASSERT_TRUE(Settle());
    ClickAndCapture(app->randomButton);

    Cells expected = before;
    expected.insert(fill.begin(), fill.end());
    EXPECT_EQ(cellsOf(World()), expected);
    EXPECT_EQ(cellsOf(ViewWorld()), expected);
    ExpectAllAlive(World());
}

TEST_F(SeedingTest, KillAllEmptiesItsSquareAndKeepsEverythingOutsideIt) {
    // Without grid lines the redraw writes nothing, so any output would be the clearing's.
    ClickControl(app->gridBox);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(grid.load());

    // The square includes both ends, 0 and 500, on each axis. The inside cells take its four
    // corners, and the outside ones lie a single step past an edge, at -1 or 501, so a bound that
    // is off by one fails.
    const Cells inside = {{0, 0}, {500, 0}, {0, 500}, {500, 500}, {250, 250}, {17, 3}};
    const Cells outside = {{-1, 0}, {0, -1}, {501, 0}, {0, 501}, {501, 501}, {-40, -40}, {1000, 7}};
    Cells before = inside;
    before.insert(outside.begin(), outside.end());
    SetBoard(before);
    ASSERT_TRUE(Settle());

    EXPECT_EQ(ClickAndCapture(app->killButton), "");
    EXPECT_EQ(cellsOf(World()), outside);
    EXPECT_EQ(cellsOf(ViewWorld()), outside);
    // Both cells were alive before the click, so background here shows that the clearing reached
    // the screen and not just the boards.
    EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(0, 0)), kBackground));
    EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(17, 3)), kBackground));
}

} // namespace
} // namespace system_test
