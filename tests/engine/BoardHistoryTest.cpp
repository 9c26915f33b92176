// SPDX-License-Identifier: MIT
// The board's history on a board of its own: every kind of change undone and redone in turn,
// runs parted by edits, Reset and the board it goes back to, what a new change drops, and the
// memory bound.

#include "engine/BoardHistory.h"

#include "bench/BoardComparison.h"
#include "engine/Generation.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Edit = std::function<void(Board&, ChangeLog&)>;

Edit makeAlive(std::vector<LPoint> points) {
    return [points](Board& board, ChangeLog& log) {
        for (const LPoint& point : points)
            log.EntryToMakeAlive(board, point).alive = true;
    };
}

Edit erase(LPoint point) {
    return [point](Board& board, ChangeLog& log) { log.Erase(board, point); };
}

Edit eraseAll() {
    return [](Board& board, ChangeLog& log) { log.TakeAll(board); };
}

// `count` cells in a row of their own, from (0, row).
Edit row(int row, int count) {
    std::vector<LPoint> points;
    for (int x = 0; x < count; ++x)
        points.emplace_back(float(x * 2), float(row));
    return makeAlive(points);
}

const std::vector<LPoint> kGlider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

struct State {
    Board board;
    std::uint64_t generation;
};

// The board and its count as the application keeps them, changed as the application changes
// them, with the history recording each change.
class BoardHistoryTest : public ::testing::Test {
protected:
    void MakeEdit(const Edit& edit) {
        ChangeLog log;
        const std::uint64_t before = generation;
        edit(board, log);
        if (board.empty())
            generation = 0;
        history.RecordEdit(log.Take(), before, generation, dropped);
    }
    void Step() {
        history.RecordStep(board, generation, dropped);
        nextGeneration(board);
        ++generation;
    }
    void Run(int generations) {
        for (int i = 0; i < generations; ++i) {
            history.NoteGeneration(board, generation, dropped);
            nextGeneration(board);
            ++generation;
        }
    }
    bool Put(const std::optional<BoardHistory::Restore>& restore) {
        if (!restore)
            return false;
        applyRestore(board, *restore);
        generation = restore->generation;
        return true;
    }
    bool Undo() { return Put(history.Undo(board, generation, dropped)); }
    bool Redo() { return Put(history.Redo(dropped)); }
    bool Reset() { return Put(history.Reset(board, generation, dropped)); }

    State Now() const { return {board, generation}; }
    testing::AssertionResult IsAt(const State& expected) const {
        const std::string difference = describeDifference(board, expected.board);
        if (!difference.empty())
            return testing::AssertionFailure() << difference;
        if (generation != expected.generation)
            return testing::AssertionFailure()
                   << "generation " << generation << " instead of " << expected.generation;
        return testing::AssertionSuccess();
    }

    BoardHistory history;
    BoardHistory::Dropped dropped;
    Board board;
    std::uint64_t generation = 0;
};

TEST_F(BoardHistoryTest, EveryKindOfChangeIsUndoneAndRedoneInTurn) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a paste", [&] { MakeEdit(makeAlive(kGlider)); }},
        {"a step", [&] { Step(); }},
        {"three generations of a run", [&] { Run(3); }},
        {"an edit while running",
         [&] {
             MakeEdit(makeAlive({{40, 40}, {41, 40}, {42, 40}}));
         }},
        {"two more generations", [&] { Run(2); }},
        {"an erase once stopped",
         [&] {
             history.EndRun();
             MakeEdit(erase({41, 40}));
         }},
        {"a Reset", [&] { ASSERT_TRUE(Reset()); }},
        {"a clearing of everything", [&] { MakeEdit(eraseAll()); }},
    };
    std::vector<State> states = {Now()};
    for (const Change& change : changes) {
        change.make();
        states.push_back(Now());
    }
    EXPECT_EQ(history.UndoCount(), std::size(changes));
    // Reset went back to the board before the step that took the count from 0 to 1.
    EXPECT_TRUE(describeDifference(states[7].board, states[1].board).empty());
    EXPECT_EQ(states[7].generation, 0u);
    EXPECT_EQ(states[8].generation, 0u) << "an edit that empties the board starts the count again";

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(std::string("undoing ") + changes[i - 1].what);
        ASSERT_TRUE(Undo());
        EXPECT_TRUE(IsAt(states[i - 1]));
    }
    EXPECT_FALSE(Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(std::string("redoing ") + changes[i - 1].what);
        ASSERT_TRUE(Redo());
        EXPECT_TRUE(IsAt(states[i]));
    }
    EXPECT_FALSE(Redo());
}

TEST_F(BoardHistoryTest, ANewChangeDropsWhatCouldBeRedoneAndAChangeOfNothingDoesNot) {
    MakeEdit(makeAlive(kGlider));
    MakeEdit(row(50, 10));
    ASSERT_TRUE(Undo());
    const State undone = Now();
    // Making live cells alive again, and erasing an empty cell, change nothing.
    MakeEdit(makeAlive(kGlider));
    MakeEdit(erase({300, 300}));
    EXPECT_TRUE(IsAt(undone));
    EXPECT_EQ(history.RedoCount(), 1u);
    EXPECT_TRUE(dropped.entries.empty());

    MakeEdit(row(60, 3));
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_FALSE(Redo());
    EXPECT_EQ(dropped.entries.size(), 1u) << "the entry that could have been redone";
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST_F(BoardHistoryTest, ResetGoesBackToTheBoardBeforeGenerationOne) {
    EXPECT_FALSE(Reset()) << "at generation 0 there is nothing to go back to";
    EXPECT_EQ(history.UndoCount(), 0u);

    // Edits at generation 0 are part of the board Reset gives back; edits during the run not.
    MakeEdit(makeAlive(kGlider));
    MakeEdit(row(30, 3));
    const State atZero = Now();
    Run(3);
    MakeEdit(row(60, 3));
    Run(2);
    history.EndRun();
    const State afterRun = Now();
    ASSERT_TRUE(Reset());
    EXPECT_TRUE(IsAt(atZero));
    EXPECT_FALSE(Reset());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(afterRun)) << "Reset is undone like any change";

    // After the count started again from an empty board, an undo back to the old run brings
    // back the board that run began from too.
    MakeEdit(eraseAll());
    MakeEdit(row(10, 5));
    Step();
    ASSERT_TRUE(Reset());
    EXPECT_EQ(board.size(), 5u);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(afterRun));
    ASSERT_TRUE(Reset());
    EXPECT_TRUE(IsAt(atZero));
}

TEST_F(BoardHistoryTest, OverItsBoundTheOldestEntriesGoFirst) {
    // Each row of 1000 new cells keeps 8000 bytes and an entry: two fit, three do not.
    history.SetByteBound(20000);
    MakeEdit(row(10, 1000));
    const State first = Now();
    MakeEdit(row(20, 1000));
    MakeEdit(row(30, 1000));
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_LE(history.Bytes(), history.ByteBound());
    EXPECT_EQ(dropped.entries.size(), 1u);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(first)) << "the first paste can no longer be undone";
    EXPECT_FALSE(Undo());

    // One entry larger than the bound is kept, alone.
    MakeEdit(row(40, 5000));
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.RedoCount(), 0u);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsAt(first));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(board.size(), 6000u);
}

TEST_F(BoardHistoryTest, EachKeptBoardCountsOnceAndClearingLetsAllGo) {
    MakeEdit(row(10, 1000));
    const std::size_t edit = history.Bytes();
    EXPECT_EQ(edit, 8000u + BoardHistory::kEntryBytes);
    // The run's first board is also the board Reset goes back to: kept and counted once.
    Run(1);
    const std::size_t ranBoard = SavedCells::Of(board).Bytes();
    EXPECT_EQ(history.Bytes(), edit + 8000u + BoardHistory::kEntryBytes);
    history.EndRun();
    ASSERT_TRUE(Undo());
    // Undone, the run keeps the board it left, for its redo.
    EXPECT_EQ(history.Bytes(), edit + 8000u + BoardHistory::kEntryBytes + ranBoard);
    history.Clear(dropped);
    EXPECT_EQ(history.Bytes(), 0u);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

} // namespace
