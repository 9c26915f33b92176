// SPDX-License-Identifier: MIT
// Drags on the board, followed sample by sample: the cells they make, fast drags that fill
// the line between samples, a drag ending with the secondary button, the pointer past the
// view's edges, drags while the simulation runs, and the rectangles written with grid lines on.

#include "tests/system/MouseEditing.h"

#include <algorithm>

namespace system_test {
namespace {

TEST_F(MouseEditingTest, ASlowDragMakesAliveTheCellsItSampled) {
    // Each move reaches a cell that touches the one before, sides or corners: nothing is
    // filled in, and the drag makes the cells it sampled, as it always did.
    const std::vector<std::pair<int, int>> path = {{2, 2}, {3, 2}, {4, 3}, {4, 4}, {3, 5}};
    captureOutput();
    DragThrough(path);
    const std::string output = capturedOutput();

    ExpectBoards(Cells(path.begin(), path.end()));
    // The gesture samples at its own pace, so a cell may be sampled more than once; each sample
    // draws its cell, which writes the cell's rectangle (grid lines are on), and makes it alive
    // in both boards, a line for each.
    int samples = 0;
    for (auto [x, y] : path) {
        const int drawn = countLines(output, cellRectLine(x, y));
        EXPECT_GE(drawn, 1) << x << ", " << y;
        samples += drawn;
    }
    EXPECT_EQ(countLines(output, kMakingAlive), 2 * samples);
    EXPECT_EQ(int(linesOf(output).size()), 3 * samples) << "lines other than a sample's";
    for (auto [x, y] : path)
        EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(x, y)), kCellColor))
            << x << ", " << y;
}

TEST_F(MouseEditingTest, AFastDragKeepsItsPressedCellAndFillsTheLineToTheRelease) {
    // Press, far move and release all wait in the queue: the gesture's first sample is the
    // press, its next the release, far away. The pressed cell is made first, then each cell of
    // the line up to the release's, in that order, each with its lines.
    captureOutput();
    ASSERT_TRUE(app->boardWindow->Lock());
    display.Drag(CellCentre(2, 3), CellCentre(20, 3), 8);
    app->boardWindow->Unlock();
    ASSERT_TRUE(Settle());
    std::vector<std::string> expected;
    Cells made;
    for (int x = 2; x <= 20; ++x) {
        expected.insert(expected.end(), {kMakingAlive, kMakingAlive, cellRectLine(x, 3)});
        made.insert({x, 3});
    }
    EXPECT_EQ(linesOf(capturedOutput()), expected);
    ExpectBoards(made);
    for (int x = 2; x <= 20; ++x)
        EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(x, 3)), kCellColor)) << x;
}

TEST_F(MouseEditingTest, ADragThatWaitedForComputeSemKeepsItsPressedCell) {
    // The pointer has left the pressed cell, with the button still held, by the time the
    // gesture gets compute_sem, as after a long generation.
    HeldSemaphore compute(compute_sem);
    display.MoveMouse(CellCentre(4, 6));
    display.Press(CellCentre(4, 6));
    ASSERT_TRUE(WaitForWaiters(compute_sem, 1));
    display.MoveMouse(CellCentre(12, 14));
    compute.Release();
    ASSERT_TRUE(WaitUntilViewHolds(12, 14));
    display.Release(CellCentre(12, 14));
    ASSERT_TRUE(Settle());
    Cells diagonal;
    for (int i = 0; i <= 8; ++i)
        diagonal.insert({4 + i, 6 + i});
    ExpectBoards(diagonal);
}

TEST_F(MouseEditingTest, ADragThatEndsWithTheSecondaryHeldErasesTheCellUnderThePointer) {
    display.MoveMouse(CellCentre(3, 3));
    display.Press(CellCentre(3, 3));
    ASSERT_TRUE(WaitUntilViewHolds(3, 3));
    display.MoveMouse(CellCentre(6, 3));
    ASSERT_TRUE(WaitUntilViewHolds(6, 3));

    // Held here, life_sem stops the gesture between a sample and the next, so both button
    // changes are in before it samples again: it then reads the secondary alone.
    HeldSemaphore life(life_sem);
    ASSERT_TRUE(WaitForWaiters(life_sem, 1));
    display.Press(CellCentre(6, 3), B_SECONDARY_MOUSE_BUTTON);
    display.Release(CellCentre(6, 3), B_PRIMARY_MOUSE_BUTTON);
    life.Release();
    ASSERT_TRUE(Settle());
    display.Release(CellCentre(6, 3), B_SECONDARY_MOUSE_BUTTON);
    ASSERT_TRUE(Settle());

    // The line from (3, 3) filled (4, 3) and (5, 3); the release erased (6, 3).
    ExpectBoards({{3, 3}, {4, 3}, {5, 3}});
    EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(6, 3)), kBackground));
}

TEST_F(MouseEditingTest, ThePointerPastTheEdgesGivesTheCellsOfThePixelTable) {
    // The view pixel and the cell it belongs to at zoom 15; cell k takes the pixels k * 15 + 1
    // to k * 15 + 15, and the division truncates toward zero, so cell 0 reaches back to -13.
    const std::pair<float, int> table[] = {{0, 0},  {1, 0},   {15, 0},   {16, 1},   {30, 1},
                                           {31, 2}, {-13, 0}, {-14, -1}, {-40, -2}, {650, 43}};
    const int start = 3, other = 6; // the press cell, and the other coordinate of the target
    for (bool alongX : {true, false}) {
        for (auto [pixel, cell] : table) {
            SCOPED_TRACE(std::string(alongX ? "x " : "y ") + std::to_string(pixel));
            SetBoard({});
            ASSERT_TRUE(Settle());
            display.MoveMouse(CellCentre(start, start));
            display.Press(CellCentre(start, start));
            ASSERT_TRUE(WaitUntilViewHolds(start, start));

            const float across = float(other * kZoom) + kZoom / 2.0f;
            const BPoint target = alongX ? boardPixel(pixel, across) : boardPixel(across, pixel);
            const std::pair<int, int> expected =
                alongX ? std::pair{cell, other} : std::pair{other, cell};
            display.MoveMouse(target);
            ASSERT_TRUE(WaitUntilViewHolds(expected.first, expected.second));
            display.Release(target);
            ASSERT_TRUE(Settle());
            // The line between them is filled in too; every cell lies between the two.
            for (const Cells& board : {cellsOf(World()), cellsOf(ViewWorld())}) {
                EXPECT_EQ(board.count({start, start}), 1u);
                EXPECT_EQ(board.count(expected), 1u);
                for (auto [x, y] : board) {
                    EXPECT_TRUE(x >= std::min(start, expected.first) &&
                                x <= std::max(start, expected.first) &&
                                y >= std::min(start, expected.second) &&
                                y <= std::max(start, expected.second))
                        << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(MouseEditingTest, AnEditWhileTheSimulationRunsIsPartOfTheNextGeneration) {
    ClickStartStop();
    ASSERT_TRUE(WaitUntilPausing());
    // The whole drag holds compute_sem, so the generation after it sees all three cells: a
    // blinker, which turns upright.
    DragThrough({{5, 5}, {6, 5}, {7, 5}});
    const Cells upright = {{6, 4}, {6, 5}, {6, 6}};
    const Cells lying = {{5, 5}, {6, 5}, {7, 5}};
    EXPECT_TRUE(display.WaitUntil([&] { return cellsOf(ViewWorld()) == upright; }));
    ClickStartStop();
    ASSERT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));
    const Cells now = cellsOf(World());
    EXPECT_TRUE(now == upright || now == lying);
    EXPECT_EQ(cellsOf(ViewWorld()), now);
}

TEST_F(MouseEditingTest, WithGridLinesEachDragSampleWritesItsCellRectangle) {
    ASSERT_TRUE(grid.load());
    const std::vector<std::pair<int, int>> path = {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {5, 4}};
    captureOutput();
    DragThrough(path);
    const std::vector<std::string> lines = linesOf(capturedOutput());

    // Each sample writes one line per board, then Draw writes the rectangle of its cell.
    ASSERT_EQ(lines.size() % 3, 0u);
    ASSERT_GE(lines.size(), 3 * path.size());
    std::set<std::string> drawn;
    for (size_t i = 0; i < lines.size(); i += 3) {
        EXPECT_EQ(lines[i], kMakingAlive) << i;
        EXPECT_EQ(lines[i + 1], kMakingAlive) << i;
        drawn.insert(lines[i + 2]);
    }
    std::set<std::string> expected;
    for (auto [x, y] : path)
        expected.insert(cellRectLine(x, y));
    EXPECT_EQ(drawn, expected);
}

} // namespace
} // namespace system_test
