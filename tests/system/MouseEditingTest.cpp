// Editing the board with the mouse: clicks of each button, drags followed sample by sample,
// the pointer past the view's edges, clicks that had to wait, and edits while the simulation
// runs.

#include "platform/interface/Button.h"
#include "tests/system/MoxcelTest.h"

#include <cstdio>

namespace system_test {
namespace {

constexpr int32 kZoom = 15;

// The screen point of a pixel of the board view, which may lie outside the view.
BPoint boardPixel(float x, float y) {
    return kBoardOrigin + BPoint(x, y);
}

// The line Draw writes for the rectangle of a cell drawn during a drag.
std::string cellRectLine(int x, int y) {
    char line[128];
    std::snprintf(line, sizeof line, "BRect(left %.1f, top %.1f, right %.1f, bottom %.1f)",
                  double(x * kZoom), double(y * kZoom), double((x + 1) * kZoom),
                  double((y + 1) * kZoom));
    return line;
}

class MouseEditingTest : public MoxcelTest {
protected:
    void ExpectBoards(const Cells& expected) {
        EXPECT_EQ(cellsOf(World()), expected);
        EXPECT_EQ(cellsOf(ViewWorld()), expected);
    }

    // A primary-button drag through the cells, one move per cell, each waited for until the
    // gesture has sampled it.
    void DragThrough(const std::vector<std::pair<int, int>>& path) {
        const auto [firstX, firstY] = path.front();
        display.MoveMouse(CellCentre(firstX, firstY));
        display.Press(CellCentre(firstX, firstY));
        ASSERT_TRUE(WaitUntilViewHolds(firstX, firstY));
        for (auto [x, y] : path) {
            display.MoveMouse(CellCentre(x, y));
            ASSERT_TRUE(WaitUntilViewHolds(x, y)) << x << ", " << y;
        }
        const auto [lastX, lastY] = path.back();
        display.Release(CellCentre(lastX, lastY));
        ASSERT_TRUE(Settle());
    }

    void ClickStartStop() {
        ClickControl(app->startButton);
        ASSERT_TRUE(Settle());
    }
};

TEST_F(MouseEditingTest, EachButtonOnALiveAndOnAnEmptyCell) {
    struct Case {
        const char* what;
        uint32 buttons;
        bool liveBefore;
        bool liveAfter;
        bool makesAlive;
    };
    const Case cases[] = {
        {"primary on an empty cell", B_PRIMARY_MOUSE_BUTTON, false, true, true},
        {"primary on a live cell: no toggle", B_PRIMARY_MOUSE_BUTTON, true, true, true},
        {"secondary on a live cell", B_SECONDARY_MOUSE_BUTTON, true, false, false},
        {"secondary on an empty cell", B_SECONDARY_MOUSE_BUTTON, false, false, false},
        {"both on a live cell", B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON, true, true,
         false},
        {"both on an empty cell", B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON, false, false,
         false},
        {"tertiary on a live cell", B_TERTIARY_MOUSE_BUTTON, true, true, false},
        {"tertiary on an empty cell", B_TERTIARY_MOUSE_BUTTON, false, false, false},
    };
    const std::pair<int, int> target = {5, 4};
    const Cells bystanders = {{4, 4}, {6, 4}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cells before = bystanders;
        if (c.liveBefore)
            before.insert(target);
        SetBoard(before);
        ASSERT_TRUE(Settle());

        testing::internal::CaptureStdout();
        display.Click(CellCentre(target.first, target.second), c.buttons);
        ASSERT_TRUE(Settle());
        const std::string output = testing::internal::GetCapturedStdout();
        const int made = countLines(output, kMakingAlive);

        Cells after = bystanders;
        if (c.liveAfter)
            after.insert(target);
        ExpectBoards(after);
        if (c.makesAlive) {
            // Once per board and sample; a click that began before its release was queued
            // may be sampled more than once.
            EXPECT_GE(made, 2);
            EXPECT_EQ(made % 2, 0);
        } else {
            EXPECT_EQ(made, 0);
        }
        // With grid lines, drawing the cell writes its rectangle: drawn at once by a primary
        // click, invalidated by a secondary one, even on an empty cell. Other buttons draw
        // nothing.
        if (c.buttons == B_PRIMARY_MOUSE_BUTTON || c.buttons == B_SECONDARY_MOUSE_BUTTON)
            EXPECT_GE(countLines(output, cellRectLine(target.first, target.second)), 1) << output;
        else
            EXPECT_EQ(output, "");
        const rgb_color shown = display.ScreenPixel(CellCentre(target.first, target.second));
        EXPECT_TRUE(same_color(shown, c.liveAfter ? kCellColor : kBackground));
    }
}

TEST_F(MouseEditingTest, ADragMakesAliveOnlyTheCellsItSampled) {
    // Moves of several cells at a time: the cells in between are never under a sample.
    const std::vector<std::pair<int, int>> path = {{2, 2}, {5, 2}, {5, 6}, {9, 9}, {9, 8}};
    testing::internal::CaptureStdout();
    DragThrough(path);
    const int made = countLines(testing::internal::GetCapturedStdout(), kMakingAlive);

    ExpectBoards(Cells(path.begin(), path.end()));
    EXPECT_GE(made, 2 * int(path.size()));
    EXPECT_EQ(made % 2, 0);
    for (auto [x, y] : path)
        EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(x, y)), kCellColor))
            << x << ", " << y;
}

TEST_F(MouseEditingTest, AFastDragLeavesGaps) {
    // Press, far move and release all wait in the queue: the gesture's first sample is the
    // press, its next the release, and nothing between them is filled in.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(app->boardWindow->Lock());
    display.Drag(CellCentre(2, 3), CellCentre(20, 3), 8);
    app->boardWindow->Unlock();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(countLines(testing::internal::GetCapturedStdout(), kMakingAlive), 2);
    ExpectBoards({{20, 3}});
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

TEST_F(MouseEditingTest, AClickQueuedWhileTheWindowIsBusyStillMakesItsCell) {
    // Press and release are both queued before the hook runs: its first sample is the press,
    // its next the release.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(app->boardWindow->Lock());
    display.Click(CellCentre(8, 7));
    app->boardWindow->Unlock();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(countLines(testing::internal::GetCapturedStdout(), kMakingAlive), 2);
    ExpectBoards({{8, 7}});
}

TEST_F(MouseEditingTest, AClickThatWaitedForAGenerationStillMakesItsCell) {
    ClickStartStop();
    // Past the first generation, which follows the first hand-off without a pause: from here
    // on each hand-off is followed by a pause, in which the waiters below get compute_sem.
    ASSERT_TRUE(WaitUntilPausing());
    // The compute thread is halted inside a hand-off, holding compute_sem as a long
    // generation would: caught waiting for life_sem, which is given back only once it is
    // suspended, so that it is not granted it.
    HeldSemaphore life(life_sem);
    ASSERT_TRUE(display.WaitUntil([&] {
        const thread_info info = ComputeThreadInfo();
        return info.state == B_THREAD_WAITING && info.sem == life_sem;
    }));
    ASSERT_EQ(suspend_thread(ComputeThread()), B_OK);
    life.Release();
    ASSERT_TRUE(Settle());

    display.Click(CellCentre(8, 7));
    ASSERT_TRUE(WaitForWaiters(compute_sem, 1));
    // Stop waits too, so that no later generation ends the lone cell.
    ClickControl(app->startButton);
    ASSERT_TRUE(WaitForWaiters(compute_sem, 2));
    ASSERT_EQ(resume_thread(ComputeThread()), B_OK);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));

    ExpectBoards({{8, 7}});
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
    testing::internal::CaptureStdout();
    DragThrough(path);
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStdout());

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
