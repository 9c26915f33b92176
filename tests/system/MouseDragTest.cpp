// SPDX-License-Identifier: MIT
// Drags on the board, followed sample by sample: the cells they make, fast drags, a drag
// ending with the secondary button, the pointer past the view's edges, drags while the
// simulation runs, and the rectangles written with grid lines on.

#include "tests/system/MouseEditing.h"

namespace system_test {
namespace {

TEST_F(MouseEditingTest, ADragMakesAliveOnlyTheCellsItSampled) {
    // Moves of several cells at a time: the cells in between are never under a sample.
    const std::vector<std::pair<int, int>> path = {{2, 2}, {5, 2}, {5, 6}, {9, 9}, {9, 8}};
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

TEST_F(MouseEditingTest, AFastDragKeepsItsPressedCellAndLeavesGaps) {
    // Press, far move and release all wait in the queue: the gesture's first sample is the
    // press, its next the release, far away. The pressed cell is made first, then the
    // release's, and nothing between them is filled in.
    captureOutput();
    ASSERT_TRUE(app->boardWindow->Lock());
    display.Drag(CellCentre(2, 3), CellCentre(20, 3), 8);
    app->boardWindow->Unlock();
    ASSERT_TRUE(Settle());
    const std::string output = capturedOutput();
    EXPECT_EQ(countLines(output, kMakingAlive), 4);
    EXPECT_EQ(countLines(output, cellRectLine(2, 3)), 1) << output;
    EXPECT_EQ(countLines(output, cellRectLine(20, 3)), 1) << output;
    ExpectBoards({{2, 3}, {20, 3}});
    EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(2, 3)), kCellColor));
}

TEST_F(MouseEditingTest, ADragThatWaitedForComputeSemKeepsItsPressedCell) {
    // The pointer has left the pressed cell, with the button still held, by the time the
    // gesture gets compute_sem, as after a long generation.
    HeldSemaphore compute(compute_sem);
    display.MoveMouse(CellCentre(4, 6));
    display.Press(CellCentre(4, 6));
    ASSERT_TRUE(WaitForWaiters(compute_sem, 1));
    display.MoveMouse(CellCentre(12, 9));
    compute.Release();
    ASSERT_TRUE(WaitUntilViewHolds(12, 9));
    display.Release(CellCentre(12, 9));
    ASSERT_TRUE(Settle());
    ExpectBoards({{4, 6}, {12, 9}});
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

    ExpectBoards({{3, 3}});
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
            ExpectBoards({{start, start}, expected});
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
    const std::vector<std::pair<int, int>> path = {{2, 2}, {4, 2}, {4, 5}};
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
