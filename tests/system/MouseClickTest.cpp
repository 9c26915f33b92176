// SPDX-License-Identifier: MIT
// Clicks on the board: each button on a live and an empty cell, and clicks released before
// the gesture could sample them, because the window was busy or a generation held
// compute_sem.

#include "tests/system/MouseEditing.h"

namespace system_test {
namespace {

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

        // Press and release both wait in the queue, so the gesture samples the click exactly
        // twice: the press, then the release.
        captureOutput();
        ASSERT_TRUE(app->boardWindow->Lock());
        display.Click(CellCentre(target.first, target.second), c.buttons);
        app->boardWindow->Unlock();
        ASSERT_TRUE(Settle());
        const std::string output = capturedOutput();

        Cells after = bystanders;
        if (c.liveAfter)
            after.insert(target);
        ExpectBoards(after);
        // A cell made alive writes one line for each board.
        EXPECT_EQ(countLines(output, kMakingAlive), c.makesAlive ? 2 : 0);
        // With grid lines, drawing the cell writes its rectangle: drawn at once by a primary
        // click, invalidated by a secondary one, even on an empty cell. Other buttons draw
        // nothing.
        if (c.buttons == B_PRIMARY_MOUSE_BUTTON || c.buttons == B_SECONDARY_MOUSE_BUTTON)
            EXPECT_EQ(countLines(output, cellRectLine(target.first, target.second)), 1) << output;
        else
            EXPECT_EQ(output, "");
        const rgb_color shown = display.ScreenPixel(CellCentre(target.first, target.second));
        EXPECT_TRUE(same_color(shown, c.liveAfter ? kCellColor : kBackground));
    }
}

TEST_F(MouseEditingTest, AClickQueuedWhileTheWindowIsBusyStillMakesItsCell) {
    // Press and release are both queued before the hook runs: its first sample is the press,
    // its next the release.
    captureOutput();
    ASSERT_TRUE(app->boardWindow->Lock());
    display.Click(CellCentre(8, 7));
    app->boardWindow->Unlock();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(countLines(capturedOutput(), kMakingAlive), 2);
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

} // namespace
} // namespace system_test
