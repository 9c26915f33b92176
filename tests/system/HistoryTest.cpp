// SPDX-License-Identifier: MIT
// Undo, redo and Reset in the real application: every kind of change taken back and made again,
// entry for entry in both boards, with the generation count and the one line a restore's redraw
// writes; runs stopped and parted by edits; Reset; what a new change drops; the memory bound;
// aliased and unusual entries; and a quit during a long undo.

#include "bench/BoardComparison.h"
#include "engine/BoardHistory.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/Slider.h"
#include "tests/support/TestFiles.h"
#include "tests/system/MouseEditing.h"
#include "view/PatternCells.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace system_test {
namespace {

constexpr const char* kChooserTitle = "Moxcel Pattern Select";
// What the whole view's redraw writes with grid lines on.
const std::vector<std::string> kWholeViewRedraw = {
    "BRect(left 0.0, top 0.0, right 585.0, bottom 585.0)"};
constexpr const char* kGliderRle = "x = 3, y = 3\nbo$2bo$3o!";

testing::AssertionResult sameBoards(const Board& actual, const Board& expected) {
    const std::string difference = describeDifference(actual, expected);
    if (difference.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << difference;
}

// The board and its generation count, as the history gives them back.
struct State {
    Board board;
    std::uint64_t generation;
};

class HistoryTest : public MouseEditingTest {
protected:
    // A key typed into the board window, or into the controls window, and handled.
    bool TypeToBoard(uint32 key, uint32 modifiers = 0) {
        return display.TypeKey(key, modifiers, app->boardWindow) && Settle();
    }
    bool TypeToControls(uint32 key, uint32 modifiers = 0) {
        return display.TypeKey(key, modifiers, app->controlsWindow) && Settle();
    }
    bool Undo() { return TypeToBoard('z', B_CONTROL_KEY); }
    // Ctrl+Shift+Z: the letter comes in upper case, as Shift types it.
    bool Redo() { return TypeToBoard('Z', B_CONTROL_KEY | B_SHIFT_KEY); }

    // Both boards, entry for entry.
    testing::AssertionResult BoardsAre(const Board& expected) {
        if (testing::AssertionResult world = sameBoards(World(), expected); !world)
            return world << " (world)";
        if (testing::AssertionResult shown = sameBoards(ViewWorld(), expected); !shown)
            return shown << " (viewWorld)";
        return testing::AssertionSuccess();
    }

    State Now() { return {World(), WorldCount()}; }
    // Both boards and both counts.
    testing::AssertionResult IsAt(const State& expected) {
        if (testing::AssertionResult boards = BoardsAre(expected.board); !boards)
            return boards;
        for (std::uint64_t count : {WorldCount(), ViewCount()}) {
            if (count != expected.generation)
                return testing::AssertionFailure()
                       << "generation " << count << " instead of " << expected.generation;
        }
        return testing::AssertionSuccess();
    }

    // What the history holds, read under compute_sem, which guards it.
    std::size_t UndoCount() {
        HeldSemaphore held(compute_sem);
        return history.UndoCount();
    }
    std::size_t RedoCount() {
        HeldSemaphore held(compute_sem);
        return history.RedoCount();
    }

    // The lines that `act` writes.
    std::vector<std::string> LinesOf(const std::function<void()>& act) {
        captureOutput();
        act();
        return linesOf(capturedOutput());
    }

    void PasteAt(const char* text, int x, int y) {
        display.Server().ClipboardInMemory().SetText(text);
        display.MoveMouse(CellCentre(x, y));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(TypeToBoard('v', B_CONTROL_KEY));
    }

    void ChoosePattern(int number) {
        const BMessenger chooser = OpenWindowWith(app->specialButton, kChooserTitle);
        const std::string name = "Pat" + std::to_string(number) + "Button";
        display.Click(CentreOfViewIn(chooser, name.c_str()));
        ASSERT_TRUE(WaitUntilGone(chooser));
        ASSERT_TRUE(Settle());
    }

    void Click(BView* control) {
        ClickControl(control);
        ASSERT_TRUE(Settle());
    }

    // Start, and Stop once the run's first generation has been made. A wide bound: a
    // generation of a large board takes its time under a sanitizer.
    void RunAGeneration() {
        constexpr bigtime_t kBound = 30'000'000;
        const std::size_t entries = UndoCount();
        ClickControl(app->startButton);
        ASSERT_TRUE(display.WaitUntil([&] { return UndoCount() > entries; }, kBound));
        ClickControl(app->startButton);
        ASSERT_TRUE(display.Settle(kBound));
    }

    // Both boards become exactly `board`, as an edit would leave them, and the history starts
    // afresh.
    void SetExactBoard(const Board& board) {
        HeldSemaphore held(compute_sem);
        world = board;
        BoardHistory::Dropped dropped;
        history.Clear(dropped);
        acquire_sem(life_sem);
        app->lifeView->viewWorld = board;
        release_sem(life_sem);
        app->lifeView->Invalidate();
    }
};

TEST_F(HistoryTest, EveryKindOfChangeIsUndoneAndRedoneExactly) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a stroke",
         [&] {
             DragThrough({{3, 3}, {4, 3}, {5, 3}, {6, 3}});
         }},
        {"an erase",
         [&] {
             display.Click(CellCentre(4, 3), B_SECONDARY_MOUSE_BUTTON);
             ASSERT_TRUE(Settle());
         }},
        {"a paste", [&] { PasteAt(kGliderRle, 20, 20); }},
        {"a drop",
         [&] {
             ASSERT_TRUE(display.Server().InjectDrop(CellCentre(30, 5),
                                                     {{}, "#Life 1.06\n0 0\n1 0\n2 0\n"}));
             ASSERT_TRUE(Settle());
         }},
        {"a built-in pattern", [&] { ChoosePattern(4); }},
        {"a random fill", [&] { Click(app->randomButton); }},
        {"a step", [&] { ASSERT_TRUE(TypeToBoard(B_SPACE)); }},
        {"a run", [&] { RunAGeneration(); }},
        {"a stroke past the view's left edge",
         [&] {
             // Pixels -14 and beyond are cell -1 (the division truncates toward zero).
             const BPoint beyond = boardPixel(-20, 30 * kZoom + 7);
             display.Press(CellCentre(1, 30));
             display.MoveMouse(beyond);
             ASSERT_TRUE(WaitUntilViewHolds(-1, 30));
             display.Release(beyond);
             ASSERT_TRUE(Settle());
         }},
        {"a clearing of the square", [&] { Click(app->killButton); }},
        {"a clearing of the whole board", [&] { ASSERT_TRUE(TypeToBoard(B_DELETE)); }},
    };
    std::vector<State> states = {Now()};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const State made = Now();
        ASSERT_FALSE(sameBoards(made.board, states.back().board)) << "the change changed nothing";
        EXPECT_EQ(LinesOf([&] { ASSERT_TRUE(Undo()); }), kWholeViewRedraw);
        EXPECT_TRUE(IsAt(states.back())) << "undone";
        EXPECT_EQ(LinesOf([&] { ASSERT_TRUE(Redo()); }), kWholeViewRedraw);
        EXPECT_TRUE(IsAt(made)) << "redone";
        states.push_back(made);
    }
    EXPECT_TRUE(World().empty());
    // The step and the run counted their generations; Delete emptied the board, which starts
    // the count again.
    EXPECT_GE(states[8].generation, 2u);
    EXPECT_EQ(states.back().generation, 0u);

    // All the way back, and on again.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(std::string("undoing ") + changes[i - 1].what);
        ASSERT_TRUE(Undo());
        EXPECT_TRUE(IsAt(states[i - 1]));
    }
    EXPECT_TRUE(LinesOf([&] { ASSERT_TRUE(Undo()); }).empty()) << "nothing left to undo";
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(std::string("redoing ") + changes[i - 1].what);
        ASSERT_TRUE(Redo());
        EXPECT_TRUE(IsAt(states[i]));
    }
    EXPECT_TRUE(LinesOf([&] { ASSERT_TRUE(Redo()); }).empty()) << "nothing left to redo";
}

TEST_F(HistoryTest, ARestoreWritesNoMakingAliveLineAndYIsRedoToo) {
    PasteAt(kGliderRle, 5, 5);
    const Board pasted = World();
    ASSERT_TRUE(Undo());
    // Ctrl+Y redoes as Ctrl+Shift+Z does.
    const std::vector<std::string> lines =
        LinesOf([&] { ASSERT_TRUE(TypeToBoard('y', B_CONTROL_KEY)); });
    EXPECT_EQ(lines, kWholeViewRedraw);
    EXPECT_TRUE(BoardsAre(pasted));
    // Without grid lines the redraw writes nothing, and neither does the restore.
    Click(app->gridBox);
    EXPECT_TRUE(LinesOf([&] { ASSERT_TRUE(Undo()); }).empty());
    EXPECT_TRUE(World().empty());
}

TEST_F(HistoryTest, AChangeOfNothingIsNotRecorded) {
    Click(app->randomButton);
    Click(app->randomButton);
    EXPECT_EQ(UndoCount(), 1u) << "the second fill finds its cells there";
    Click(app->killButton);
    Click(app->killButton);
    ASSERT_TRUE(TypeToBoard(B_DELETE));
    EXPECT_EQ(UndoCount(), 2u) << "the second clearing and Delete find nothing to clear";
    display.Click(CellCentre(50, 50), B_SECONDARY_MOUSE_BUTTON);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(UndoCount(), 2u) << "an erase of an empty cell";
}

TEST_F(HistoryTest, ANewChangeDropsWhatCouldBeRedone) {
    DragThrough({{3, 3}, {4, 3}});
    DragThrough({{3, 6}, {4, 6}});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(RedoCount(), 1u);
    DragThrough({{8, 8}});
    EXPECT_EQ(RedoCount(), 0u);
    ASSERT_TRUE(Redo());
    ExpectBoards({{3, 3}, {4, 3}, {8, 8}});
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    ExpectBoards({});
}

TEST_F(HistoryTest, UndoInTheControlsWindowStopsARunAndGivesBackTheBoardItFound) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    PasteAt(kGliderRle, 5, 5);
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    const State found = Now();
    Click(app->startButton);
    ASSERT_TRUE(display.WaitUntil([&] { return UndoCount() == 3 && WorldCount() > 3; }));
    ASSERT_TRUE(WaitUntilPausing());
    // Under a window manager the keyboard follows the last click: to the controls window.
    ASSERT_TRUE(TypeToControls('z', B_CONTROL_KEY));
    app->controlsWindow->Lock();
    EXPECT_STREQ(app->startButton->Label(), "Start");
    app->controlsWindow->Unlock();
    EXPECT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));
    EXPECT_TRUE(IsAt(found)) << "the board and the count the run found";
    // The run's board is kept for its redo; a redo while stopped starts nothing.
    ASSERT_TRUE(TypeToControls('z', B_CONTROL_KEY | B_SHIFT_KEY));
    EXPECT_GT(WorldCount(), found.generation + 2);
    EXPECT_EQ(ComputeThreadInfo().state, B_THREAD_SUSPENDED);
}

TEST_F(HistoryTest, ResetGoesBackToTheBoardBeforeTheFirstGenerationAndIsUndone) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    // At generation 0 there is nothing to go back to.
    PasteAt(kGliderRle, 5, 5);
    EXPECT_TRUE(LinesOf([&] { ASSERT_TRUE(TypeToBoard('r', B_CONTROL_KEY)); }).empty());
    EXPECT_EQ(UndoCount(), 1u);

    // Edits at generation 0 are part of the board Reset gives back; a run's edits are not.
    DragThrough({{30, 3}, {31, 3}, {32, 3}});
    const State atZero = Now();
    RunAGeneration();
    PasteAt(kGliderRle, 20, 20);
    RunAGeneration();
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    const State afterRuns = Now();
    ASSERT_GT(afterRuns.generation, 2u);
    EXPECT_EQ(LinesOf([&] { ASSERT_TRUE(TypeToBoard('r', B_CONTROL_KEY)); }), kWholeViewRedraw);
    EXPECT_TRUE(IsAt(atZero));
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(afterRuns)) << "Reset undone";
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsAt(atZero)) << "Reset redone";
    ASSERT_TRUE(Undo());

    // Typed into the controls window while running: the run stops first.
    Click(app->startButton);
    ASSERT_TRUE(display.WaitUntil([&] { return WorldCount() > afterRuns.generation; }));
    ASSERT_TRUE(TypeToControls('r', B_CONTROL_KEY));
    EXPECT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));
    EXPECT_TRUE(IsAt(atZero));
}

TEST_F(HistoryTest, APasteWhileRunningPartsTheRunAndTwoUndosTakeItAway) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    PasteAt(kGliderRle, 5, 5);
    Click(app->startButton);
    ASSERT_TRUE(display.WaitUntil([&] { return UndoCount() == 2; }));
    // Held in its pause, the compute thread makes nothing while the paste is made and read.
    ASSERT_TRUE(WaitUntilPausing());
    ASSERT_EQ(suspend_thread(ComputeThread()), B_OK);
    const Board beforePaste = World();
    PasteAt(kGliderRle, 30, 30);
    const Board afterPaste = World();
    ASSERT_EQ(resume_thread(ComputeThread()), B_OK);
    // The run goes on after the paste: a third entry.
    ASSERT_TRUE(display.WaitUntil([&] { return UndoCount() == 4; }));
    ASSERT_TRUE(TypeToControls('z', B_CONTROL_KEY));
    EXPECT_TRUE(BoardsAre(afterPaste)) << "first, the generations after the paste";
    ASSERT_TRUE(TypeToControls('z', B_CONTROL_KEY));
    EXPECT_TRUE(BoardsAre(beforePaste)) << "then the paste";
}

TEST_F(HistoryTest, AnAliasedEntryAndUnusualCellsComeBackAsTheyWere) {
    Board board;
    // Made at (10000, 5): the cell (0, 6) is the same entry, and an erase there erases it.
    board[LPoint(10000, 5)].alive = true;
    board[LPoint(2, 6)].alive = true;
    board[LPoint(7, 7)] = cell{false, 0};
    board[LPoint(8, 7)] = cell{true, 4};
    SetExactBoard(board);
    ASSERT_TRUE(Settle());

    display.Click(CellCentre(0, 6), B_SECONDARY_MOUSE_BUTTON);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(World().contains(LPoint(10000, 5)));
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(BoardsAre(board));
    EXPECT_EQ(World().find(LPoint(0, 6))->first.x, 10000.0f) << "its first coordinates";

    ASSERT_TRUE(TypeToBoard(B_DELETE));
    EXPECT_TRUE(World().empty());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(BoardsAre(board)) << "after Delete";
    Click(app->killButton);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(BoardsAre(board)) << "after Kill All";
}

TEST_F(HistoryTest, OverTheBoundTheOldestEntryGoes) {
    {
        // Two pastes of a glider fit; a third does not.
        HeldSemaphore held(compute_sem);
        history.SetByteBound(2 * (5 * sizeof(LPoint) + BoardHistory::kEntryBytes));
    }
    PasteAt(kGliderRle, 5, 5);
    const Board first = World();
    PasteAt(kGliderRle, 15, 5);
    PasteAt(kGliderRle, 25, 5);
    EXPECT_EQ(UndoCount(), 2u);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(LinesOf([&] { ASSERT_TRUE(Undo()); }).empty());
    EXPECT_TRUE(BoardsAre(first)) << "the first paste stays for good";
}

// Horizontal blinkers four cells apart, rows four apart: `count` live cells, made in board order.
Board blinkerLattice(std::size_t count) {
    Board board;
    Board::iterator last = board.end();
    for (int y = 4000;; y -= 4) {
        for (int x = 9996; x >= 0; x -= 4) {
            for (int dx : {2, 1, 0}) {
                if (board.size() == count)
                    return board;
                last = board.FindOrInsertNear(last, LPoint(float(x + dx), float(y)));
                last->second.alive = true;
            }
        }
    }
}

TEST_F(HistoryTest, AQuitDuringTheUndoOfAMillionCellRunEndsTheProgram) {
    const Board found = blinkerLattice(1'000'000);
    SetExactBoard(found);
    ASSERT_TRUE(Settle());
    RunAGeneration();
    const Board left = World();
    ASSERT_TRUE(display.TypeKey('z', B_CONTROL_KEY, app->controlsWindow));
    // Nothing else takes compute_sem while the simulation is stopped: once it is taken, the
    // undo has begun.
    EXPECT_TRUE(display.WaitUntil([] {
        if (acquire_sem_etc(compute_sem, 1, B_RELATIVE_TIMEOUT, 0) != B_OK)
            return true;
        release_sem(compute_sem);
        return false;
    }));
    QuitApplication();
    // The program ended (a hang would be the watchdog's), with world as the run left it or as
    // it found it: the quit may stop a restore only before it changes world or after.
    const Board now = World();
    EXPECT_TRUE(sameBoards(now, left) || sameBoards(now, found));
}

TEST_F(HistoryTest, WithTheControlsWindowClosedTheKeysWorkOnlyWhileNothingRuns) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    DragThrough({{3, 3}, {4, 3}, {5, 3}});
    const State drawn = Now();
    DragThrough({{3, 8}, {4, 8}});
    const State more = Now();
    const thread_id compute = ComputeThread();
    const BMessenger controls(app->controlsWindow);
    ASSERT_TRUE(display.ClickCloseBox(app->controlsWindow));
    ASSERT_TRUE(WaitUntilGone(controls));
    // Stopped: the board window puts them into effect itself.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(drawn));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsAt(more));
    ASSERT_TRUE(TypeToBoard(B_SPACE)) << "Space needs the controls window: nothing";
    EXPECT_TRUE(IsAt(more));
    thread_info info;
    ASSERT_EQ(get_thread_info(compute, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
}

TEST_F(HistoryTest, WithTheControlsWindowClosedNothingStopsARunAndTheKeysDoNothing) {
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    PasteAt(kGliderRle, 5, 5);
    Click(app->startButton);
    ASSERT_TRUE(display.WaitUntil([&] { return WorldCount() >= 2; }));
    const thread_id compute = ComputeThread();
    const BMessenger controls(app->controlsWindow);
    ASSERT_TRUE(display.ClickCloseBox(app->controlsWindow));
    ASSERT_TRUE(WaitUntilGone(controls));
    const std::size_t entries = UndoCount();
    for (uint32 key : {uint32('z'), uint32('r')})
        ASSERT_TRUE(TypeToBoard(key, B_CONTROL_KEY));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(UndoCount(), entries);
    const std::uint64_t count = WorldCount();
    EXPECT_TRUE(display.WaitUntil([&] { return WorldCount() > count; })) << "the run goes on";
    thread_info info;
    ASSERT_EQ(get_thread_info(compute, &info), B_OK);
    EXPECT_NE(info.state, B_THREAD_SUSPENDED);
}

TEST_F(HistoryTest, ABoardReplacedWholeIsOneChange) {
    DragThrough({{3, 3}, {4, 3}});
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    const State before = Now();
    const std::vector<CellPlace> glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // As an opened file replaces it, on the board window's thread.
    const std::vector<std::string> lines = LinesOf([&] {
        app->boardWindow->Lock();
        replaceBoardWith(app->lifeView, glider, {40, 40});
        app->boardWindow->Unlock();
        ASSERT_TRUE(Settle());
    });
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kMakingAlive), 10);
    ExpectBoards({{41, 40}, {42, 41}, {40, 42}, {41, 42}, {42, 42}});
    EXPECT_EQ(WorldCount(), 0u);
    const State replaced = Now();
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(before));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsAt(replaced));
}

class HistoryOfAFileTest : public HistoryTest {
protected:
    std::optional<std::string> StartFile() const override { return fPath; }
    void SetUp() override {
        std::ofstream(fPath) << kGliderRle;
        HistoryTest::SetUp();
    }

    testing_files::TemporaryFolder fFolder;
    std::string fPath = (fFolder.Path() / "glider.rle").string();
};

TEST_F(HistoryOfAFileTest, TheFilesPatternIsOneChange) {
    ASSERT_TRUE(display.WaitUntil([&] { return World().size() == 5; }));
    ASSERT_TRUE(Settle());
    const State placed = Now();
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt({Board(), 0}));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsAt(placed));
}

TEST_F(HistoryTest, TheReadoutShowsTheRestoredGeneration) {
    auto readout = [](int generation, int population) {
        return "Generation " + std::to_string(generation) + " \u00b7 Population " +
               std::to_string(population) + " \u00b7 15 px";
    };
    PasteAt(kGliderRle, 5, 5);
    ASSERT_TRUE(TypeToBoard('i'));
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(TypeToBoard(B_SPACE));
    EXPECT_EQ(ReadoutText(), readout(3, 5));
    struct Step {
        const char* what;
        std::function<bool()> keys;
        std::string text;
    };
    const Step steps[] = {
        {"an undo", [&] { return Undo(); }, readout(2, 5)},
        {"Reset", [&] { return TypeToBoard('r', B_CONTROL_KEY); }, readout(0, 5)},
        {"Reset undone", [&] { return Undo(); }, readout(2, 5)},
        {"Delete", [&] { return TypeToBoard(B_DELETE); }, readout(0, 0)},
        {"Delete undone", [&] { return Undo(); }, readout(2, 5)},
        {"a redo", [&] { return Redo(); }, readout(0, 0)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.keys());
        EXPECT_EQ(ReadoutText(), step.text);
    }
}

TEST_F(HistoryTest, DeleteClearsBothBoardsWhereverTheCellsLie) {
    SetBoard({{0, 0}, {10000, 10000}, {-3, -4}, {10005, 2}, {600, 700}, {250, 250}});
    ASSERT_TRUE(Settle());
    const std::vector<std::string> lines = LinesOf([&] { ASSERT_TRUE(TypeToBoard(B_DELETE)); });
    EXPECT_EQ(lines, kWholeViewRedraw) << "no MAKING ALIVE line, one redraw";
    ExpectBoards({});
    EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(0, 0)), kBackground));
}

} // namespace
} // namespace system_test
