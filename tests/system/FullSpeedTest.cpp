// SPDX-License-Identifier: MIT
// The speed keys in both windows, and a run at full speed: the boards it hands to the view are
// generations of the run, the view is given none while it has not drawn the last, Stop shows
// the last generation, and an edit lands on both boards.

#include "engine/FullSpeed.h"

#include "engine/Generation.h"
#include "engine/Pace.h"
#include "patterns/Catalogue.h"
#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

// The Gosper gun at the board's top left: it never repeats itself, so each generation of a run
// is a board of its own.
Cells gun() {
    Cells cells;
    for (const PatternCell& cell : specialPatterns()[7].cells)
        cells.insert({cell.x, cell.y});
    return cells;
}

class FullSpeedTest : public MoxcelTest {
protected:
    bool TypeTo(BWindow* window, uint32 key, uint32 modifiers, int32 positionDigit) {
        return display.TypeKey(key, modifiers, window, positionDigit) && Settle();
    }
    int32 SliderValue() {
        app->controlsWindow->Lock();
        const int32 value = app->speedSlider->Value();
        app->controlsWindow->Unlock();
        return value;
    }
    void ClickStartStop() {
        ClickControl(app->startButton);
        ASSERT_TRUE(Settle());
    }
    void RunAtFullSpeed(const Cells& start) {
        SetBoard(start);
        ASSERT_TRUE(TypeTo(app->boardWindow, '0', 0, 0));
        ClickStartStop();
    }
    // viewWorld and its count of generations, read together.
    std::pair<Cells, std::uint64_t> Shown() {
        HeldSemaphore held(life_sem);
        return {cellsOf(app->lifeView->viewWorld), app->lifeView->viewGeneration};
    }
    // Waits until viewWorld is another board than `shown`, and returns it.
    Cells NextShown(const Cells& shown) {
        Cells next = shown;
        EXPECT_TRUE(display.WaitUntil([&] {
            next = cellsOf(ViewWorld());
            return next != shown;
        }));
        return next;
    }
};

TEST_F(FullSpeedTest, TheDigitsSetTheSpeedInBothWindows) {
    // In order, each after the one before: the key's character and modifiers, the digit of its
    // place (-1: none), then the slider and the pause that follow. 0 is full speed and leaves
    // the slider where it was.
    struct Case {
        uint32 key;
        uint32 modifiers;
        int32 positionDigit;
        int32 slider;
        bool full;
    };
    const Case cases[] = {
        {'0', 0, 0, 5, true},
        {'5', 0, 5, 5, false}, // the slider shows it already
        {'9', 0, 9, 9, false},
        {'8', 0, -1, 8, false},          // a digit typed by some other key
        {'&', 0, 1, 1, false},           // the top row's first key, on AZERTY
        {'7', B_SHIFT_KEY, 7, 7, false}, // and its seventh, with Shift, which types 7 there
        {0xe9, 0, 2, 2, false},          // 'é', on the place of 2
        {'4', B_CONTROL_KEY, 4, 2, false},
        {'0', 0, 0, 2, true},
        {'3', 0, 3, 3, false}, // the keypad's 3
        {'0', 0, 0, 3, true},
        {'0', 0, 0, 3, true},
        {'3', 0, 3, 3, false},
    };
    for (BWindow* window :
         {static_cast<BWindow*>(app->boardWindow), static_cast<BWindow*>(app->controlsWindow)}) {
        SCOPED_TRACE(window->Title());
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "key " << c.key << ", place " << c.positionDigit);
            ASSERT_TRUE(TypeTo(window, c.key, c.modifiers, c.positionDigit));
            EXPECT_EQ(SliderValue(), c.slider);
            EXPECT_EQ(speed.load(), (10 - c.slider) * 100000);
            EXPECT_EQ(fullSpeed.load(), c.full);
        }
        ASSERT_TRUE(TypeTo(window, '5', 0, 5));
    }
    // None of them started a run.
    EXPECT_EQ(ComputeThreadInfo().state, B_THREAD_SUSPENDED);
}

TEST_F(FullSpeedTest, TheSliderLeavesFullSpeed) {
    ASSERT_TRUE(TypeTo(app->controlsWindow, '0', 0, 0));
    ASSERT_TRUE(fullSpeed.load());
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 7));
    EXPECT_FALSE(fullSpeed.load());
    EXPECT_EQ(speed.load(), 300000);
}

TEST_F(FullSpeedTest, WithoutTheControlsWindowTheDigitsDoNothing) {
    const BMessenger controls(app->controlsWindow);
    ASSERT_TRUE(display.ClickCloseBox(app->controlsWindow));
    ASSERT_TRUE(WaitUntilGone(controls));
    for (uint32 key : {'0', '2', '9'})
        ASSERT_TRUE(TypeTo(app->boardWindow, key, 0, int32(key - '0')));
    EXPECT_FALSE(fullSpeed.load());
    EXPECT_EQ(speed.load(), 500000);
}

// Each board the view is given is the generation of the run that its count says, and the
// counts go up: the same boards as stepping one generation at a time.
TEST_F(FullSpeedTest, EveryBoardHandedOffIsTheGenerationItsCountSays) {
    const Cells start = gun();
    RunAtFullSpeed(start);
    Board reference = boardOf(start);
    std::uint64_t generation = 0;
    Cells shown = start;
    for (int handOffs = 0; handOffs < 5; ++handOffs) {
        NextShown(shown);
        const auto [cells, count] = Shown();
        ASSERT_GT(count, generation) << "hand-off " << handOffs;
        while (generation < count) {
            nextGeneration(reference);
            ++generation;
        }
        ASSERT_EQ(cellsOf(reference), cells) << "hand-off " << handOffs << ", generation " << count;
        shown = cells;
    }
}

TEST_F(FullSpeedTest, TheViewGetsNoBoardWhileItHasNotDrawnTheLast) {
    RunAtFullSpeed(gun());
    NextShown(gun());
    // The board window cannot draw while the test holds its lock.
    app->boardWindow->Lock();
    ASSERT_TRUE(display.WaitUntil([] { return !shownBoardDrawn.load(); }));
    const Cells shown = cellsOf(ViewWorld());
    Cells stepped = cellsOf(World());
    for (int generation = 0; generation < 3; ++generation) {
        ASSERT_TRUE(display.WaitUntil([&] { return cellsOf(World()) != stepped; }));
        stepped = cellsOf(World());
    }
    EXPECT_EQ(cellsOf(ViewWorld()), shown);
    app->boardWindow->Unlock();
    NextShown(shown);
}

TEST_F(FullSpeedTest, StopShowsTheLastGeneration) {
    RunAtFullSpeed(gun());
    NextShown(NextShown(gun()));
    ClickStartStop();
    const Cells last = cellsOf(World());
    EXPECT_EQ(cellsOf(ViewWorld()), last);
    {
        HeldSemaphore held(compute_sem);
        EXPECT_EQ(Shown().second, worldGeneration);
    }
    // At zoom 15 the view shows the cells 0 to 38 across and down.
    int shownCells = 0;
    for (auto [x, y] : last) {
        if (x < 0 || y < 0 || x > 38 || y > 38)
            continue;
        EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(x, y)), kCellColor))
            << x << ", " << y;
        ++shownCells;
    }
    EXPECT_GT(shownCells, 36);
    EXPECT_EQ(ComputeThreadInfo().state, B_THREAD_SUSPENDED);
}

TEST_F(FullSpeedTest, AnEditAtFullSpeedLandsOnBothBoards) {
    RunAtFullSpeed(gun());
    NextShown(gun());
    // A block, drawn in one drag below the gun and away from its gliders: it stays as it is.
    const std::vector<std::pair<int, int>> block = {{5, 30}, {6, 30}, {6, 31}, {5, 31}};
    display.MoveMouse(CellCentre(5, 30));
    display.Press(CellCentre(5, 30));
    for (auto [x, y] : block) {
        display.MoveMouse(CellCentre(x, y));
        ASSERT_TRUE(WaitUntilViewHolds(x, y)) << x << ", " << y;
    }
    display.Release(CellCentre(5, 31));
    ASSERT_TRUE(Settle());
    const Cells afterEdit = cellsOf(World());
    // The run goes on, the block on both boards.
    ASSERT_TRUE(display.WaitUntil([&] { return cellsOf(World()) != afterEdit; }));
    NextShown(cellsOf(ViewWorld()));
    for (const Board& board : {World(), ViewWorld()}) {
        const Cells cells = cellsOf(board);
        for (auto place : block)
            EXPECT_EQ(cells.count(place), 1u) << place.first << ", " << place.second;
    }
}

} // namespace
} // namespace system_test
