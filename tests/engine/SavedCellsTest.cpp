// SPDX-License-Identifier: MIT
// The history's storage: a board saved as a sorted array of cells comes back entry for entry,
// and an edit's log keeps only what the edit changed, so that undoing and redoing it give back
// each side exactly.

#include "engine/SavedCells.h"

#include "bench/BoardComparison.h"
#include "engine/ChangeLog.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

testing::AssertionResult sameBoards(const Board& actual, const Board& expected) {
    const std::string difference = describeDifference(actual, expected);
    if (difference.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << difference;
}

// Entries of every kind a restore must keep as they are.
Board unusualBoard() {
    Board board;
    // Made at (10000, 5): a lookup of (0, 6) finds it, and it keeps its first coordinates.
    board[LPoint(10000, 5)].alive = true;
    // Beyond the left edge line, sharing its key with (9999, 2).
    board[LPoint(-1, 3)].alive = true;
    board[LPoint(4, 4)] = cell{false, 0};
    board[LPoint(7, 2)] = cell{true, 3};
    board[LPoint(9, 9)] = cell{false, 5};
    board[LPoint(-0.0f, 8)].alive = true;
    for (int i = 0; i < 300; ++i)
        board[LPoint(float(i * 7 % 500), float(100 + i / 3))].alive = true;
    return board;
}

TEST(SavedCellsTest, ABoardComesBackEntryForEntry) {
    for (const Board& board : {Board(), unusualBoard()}) {
        const SavedCells saved = SavedCells::Of(board);
        EXPECT_EQ(saved.size(), board.size());
        EXPECT_TRUE(sameBoards(saved.ToBoard(), board));
    }
    // The aliased entry is found under its other name, with the coordinates it was made with.
    const Board restored = SavedCells::Of(unusualBoard()).ToBoard();
    ASSERT_TRUE(restored.contains(LPoint(0, 6)));
    EXPECT_EQ(restored.find(LPoint(0, 6))->first.x, 10000.0f);
}

TEST(SavedCellsTest, LiveSettledCellsTakeEightBytesEach) {
    Board board;
    for (int i = 0; i < 10000; ++i)
        board[LPoint(float(i % 100), float(i / 100))].alive = true;
    board[LPoint(200, 200)] = cell{true, 2};
    const SavedCells saved = SavedCells::Of(board);
    // Eight bytes an entry, and a little more for the one that has neighbours counted.
    EXPECT_LE(saved.Bytes(), 8 * board.size() + 16);
}

// One edit as the board's editors make it, through the log.
using Edit = std::function<void(Board&, ChangeLog&)>;

void makeAlive(Board& board, ChangeLog& log, float x, float y) {
    log.EntryToMakeAlive(board, LPoint(x, y)).alive = true;
}

TEST(ChangeLogTest, AnEditKeepsWhatItChangedAndBothSidesComeBackExactly) {
    struct Case {
        const char* what;
        Edit edit;
        std::size_t keptBefore, keptAfter;
    };
    const Case cases[] = {
        {"a paste on empty cells, in board order",
         [](Board& board, ChangeLog& log) {
             Board::iterator near = board.begin();
             for (float x : {30.0f, 20.0f, 10.0f}) {
                 near = log.EntryToMakeAliveNear(board, near, LPoint(x, 1000));
                 near->second.alive = true;
             }
         },
         0, 3},
        {"a paste over live cells, one under an aliased name",
         [](Board& board, ChangeLog& log) {
             makeAlive(board, log, 0, 6);
             makeAlive(board, log, -1, 3);
         },
         0, 0},
        {"a dead entry and one with neighbours made alive",
         [](Board& board, ChangeLog& log) {
             makeAlive(board, log, 4, 4);
             makeAlive(board, log, 9, 9);
         },
         2, 2},
        {"an erase under an aliased name",
         [](Board& board, ChangeLog& log) { log.Erase(board, LPoint(0, 6)); }, 1, 0},
        {"an erase of an empty cell",
         [](Board& board, ChangeLog& log) {
             log.Erase(board, {50, 50});
         },
         0, 0},
        {"a stroke over its own cells that ends erasing one",
         [](Board& board, ChangeLog& log) {
             for (float x : {20.0f, 21.0f, 20.0f, 22.0f})
                 makeAlive(board, log, x, 20);
             log.Erase(board, {20, 20});
         },
         0, 2},
        {"a random fill that draws one cell twice",
         [](Board& board, ChangeLog& log) {
             for (float x : {3.0f, 5.0f, 3.0f})
                 makeAlive(board, log, x, 30);
         },
         0, 2},
        {"a clearing that walks the square column by column",
         [](Board& board, ChangeLog& log) {
             for (int x = 0; x <= 500; ++x)
                 for (int y = 0; y <= 500; ++y)
                     log.Erase(board, LPoint(float(x), float(y)));
         },
         // All but the entry beyond the left edge line, whose key lies outside the square.
         unusualBoard().size() - 1, 0},
        {"the whole board taken, then a pattern with one cell that was there",
         [](Board& board, ChangeLog& log) {
             Board old = log.TakeAll(board);
             makeAlive(board, log, -1, 3);
             makeAlive(board, log, 5000, 5000);
         },
         unusualBoard().size() - 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Board start = unusualBoard();
        Board edited = start;
        ChangeLog log;
        c.edit(edited, log);
        const CellChanges changes = log.Take();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(changes.before.size(), c.keptBefore);
        EXPECT_EQ(changes.after.size(), c.keptAfter);

        Board undone = edited;
        replaceEntries(undone, changes.after, changes.before);
        EXPECT_TRUE(sameBoards(undone, start)) << "undone";
        Board redone = start;
        replaceEntries(redone, changes.before, changes.after);
        EXPECT_TRUE(sameBoards(redone, edited)) << "redone";
    }
}

} // namespace
