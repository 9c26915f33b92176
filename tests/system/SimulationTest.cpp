// SPDX-License-Identifier: MIT
// Start and Stop, the hand-off of each generation to the board view, and the pause between
// generations at each speed.

#include "engine/Generation.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

const Cells kGlider = {{21, 20}, {22, 21}, {20, 22}, {21, 22}, {22, 22}};

// The generation of `start` that `board` is, looking up to `limit` generations ahead; -1 if
// none is.
int generationOf(const Board& board, const Cells& start, int limit = 2000) {
    Board reference = boardOf(start);
    const Cells target = cellsOf(board);
    for (int g = 0; g <= limit; ++g) {
        if (cellsOf(reference) == target)
            return g;
        nextGeneration(reference);
    }
    return -1;
}

class SimulationTest : public MoxcelTest {
protected:
    void ClickStartStop() {
        ClickControl(app->startButton);
        ASSERT_TRUE(Settle());
    }
    std::string StartLabel() {
        app->controlsWindow->Lock();
        std::string label = app->startButton->Label();
        app->controlsWindow->Unlock();
        return label;
    }
    uint32 StartCommand() {
        app->controlsWindow->Lock();
        uint32 command = app->startButton->Command();
        app->controlsWindow->Unlock();
        return command;
    }
    // Puts the speed slider at `position` as a user would: clicking along it until it shows
    // that position.
    void SetSpeedPosition(int32 position) {
        const BPoint centre = CentreOf(app->speedSlider);
        for (float x = 750 + 15; x <= 750 + 185 && app->speedSlider->Value() != position; x += 2) {
            display.Click(BPoint(x, centre.y));
            ASSERT_TRUE(Settle());
        }
        ASSERT_EQ(app->speedSlider->Value(), position);
    }
    bool WaitForPauseOf(bigtime_t length) {
        return display.WaitUntil([&] {
            thread_info info = ComputeThreadInfo();
            return info.state == B_THREAD_ASLEEP && info.snooze_length == length;
        });
    }
};

TEST_F(SimulationTest, TheButtonSwapsItsLabelAndCommand) {
    EXPECT_EQ(StartLabel(), "Start");
    EXPECT_EQ(StartCommand(), uint32('stgm'));
    ClickStartStop();
    EXPECT_EQ(StartLabel(), "Stop");
    EXPECT_EQ(StartCommand(), uint32('psgm'));
    EXPECT_NE(ComputeThreadInfo().state, B_THREAD_SUSPENDED);
    ClickStartStop();
    EXPECT_EQ(StartLabel(), "Start");
    EXPECT_EQ(StartCommand(), uint32('stgm'));
    EXPECT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));
}

TEST_F(SimulationTest, FirstGenerationFollowsTheFirstHandOffWithoutAPause) {
    SetSpeedPosition(1); // 0.9 s between generations
    SetBoard(kGlider);
    ClickStartStop();
    // By its first pause the thread has handed over the board and one generation.
    ASSERT_TRUE(WaitForPauseOf(900000));
    EXPECT_EQ(generationOf(World(), kGlider), 1);
    EXPECT_EQ(cellsOf(ViewWorld()), cellsOf(World()));
}

TEST_F(SimulationTest, StopAndStartLoseAndRepeatNothing) {
    SetSpeedPosition(9);
    SetBoard(kGlider);
    int last = 0;
    for (int round = 0; round < 15; ++round) {
        ClickStartStop(); // Start
        // The first round lets one generation through, so the rounds after it have one to lose
        // or repeat; the others stop at once, wherever the thread is.
        if (round == 0) {
            ASSERT_TRUE(WaitForPauseOf(100000));
        }
        ClickStartStop(); // Stop: the thread halts outside a generation
        ASSERT_TRUE(
            display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));
        const Board now = World();
        const int generation = generationOf(now, kGlider);
        ASSERT_GE(generation, last) << "round " << round;
        EXPECT_EQ(cellsOf(ViewWorld()), cellsOf(now)) << "every generation reached the view";
        // While stopped nothing moves, and an edit gets compute_sem at once.
        ASSERT_EQ(acquire_sem_etc(compute_sem, 1, B_RELATIVE_TIMEOUT, 1'000'000), B_OK);
        release_sem(compute_sem);
        EXPECT_EQ(cellsOf(World()), cellsOf(now));
        last = generation;
    }
    EXPECT_GT(last, 0);
}

TEST_F(SimulationTest, EachSpeedPositionGivesItsPause) {
    SetSpeedPosition(5);
    ClickStartStop();
    ASSERT_TRUE(WaitForPauseOf(500000));
    // Fastest first, so that each change waits at most for one short pause to end; a change
    // made during a pause counts from the next pause.
    for (int32 position = 9; position >= 1; --position) {
        SetSpeedPosition(position);
        const int32 pause = (10 - position) * 100000;
        EXPECT_EQ(speed.load(), pause) << "position " << position;
        EXPECT_TRUE(WaitForPauseOf(pause)) << "position " << position;
    }
}

TEST_F(SimulationTest, AfterQuittingBeganTheComputeThreadWaitsInItsHandOffForGood) {
    SetSpeedPosition(9);
    SetBoard(kGlider);
    ClickStartStop();
    ASSERT_TRUE(WaitForPauseOf(100000));
    // Read now: the loop's end closes the windows, the controls window with its member.
    const thread_id computeThread = ComputeThread();
    auto computeThreadInfo = [computeThread] {
        thread_info info{};
        get_thread_info(computeThread, &info);
        return info;
    };
    be_app->PostMessage(B_QUIT_REQUESTED);
    appThread.join();
    // The next generation's hand-off waits for life_sem, which quitting keeps.
    EXPECT_TRUE(display.WaitUntil([&] {
        const thread_info info = computeThreadInfo();
        return info.state == B_THREAD_WAITING && info.sem == life_sem;
    }));
    snooze(300000); // three pauses at this speed
    const thread_info info = computeThreadInfo();
    EXPECT_EQ(info.state, B_THREAD_WAITING);
    EXPECT_EQ(info.sem, life_sem);
    delete app;
    app = nullptr;
}

TEST_F(SimulationTest, AnEmptyBoardKeepsRunning) {
    SetSpeedPosition(9);
    ClickStartStop();
    ASSERT_TRUE(WaitForPauseOf(100000));
    EXPECT_TRUE(World().empty());
    EXPECT_TRUE(ViewWorld().empty());
    ClickStartStop();
}

} // namespace
} // namespace system_test
