// SPDX-License-Identifier: MIT
#include "engine/World.h"

#include "tests/engine/BoardFixtures.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/Watchdog.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

TEST(LPointTest, BoardIteratesFromTheBottomRowRightToLeft) {
    // Entries run from the largest y * 10000 + x down: the keys here are 100000000, 20001, 10002,
    // 10001 and 9999, so (9999, 0) comes last despite its large x.
    Board board = boardOf({{1, 1}, {2, 1}, {1, 2}, {9999, 0}, {0, 10000}});
    EXPECT_EQ(placesOf(board), (std::vector<Place>{{0, 10000}, {1, 2}, {2, 1}, {1, 1}, {9999, 0}}));
}

TEST(LPointTest, TakesItsCoordinatesFromAPlatformPoint) {
    LPoint place(BPoint(12, -3));
    EXPECT_EQ(place.x, 12.0f);
    EXPECT_EQ(place.y, -3.0f);
}

// Two points are one entry exactly when y * 10000 + x agree, computed without float rounding.
TEST(LPointTest, KeyEqualityDecidesIdentity) {
    struct Case {
        LPoint a, b;
        bool sameEntry;
    };
    const Case cases[] = {
        {{0, 1678}, {1, 1678}, false}, // float keys would collide from row 1678 on
        {{9999, 9999}, {10000, 9999}, false}, {{1, 9999}, {0, 9999}, false},
        {{10000, 5}, {0, 6}, true}, // the far edge line wraps onto the next row
        {{-3, 7}, {9997, 6}, true}, // negative x wraps onto the row above
        {{20000, 3}, {0, 5}, true}, // k = 2
        {{-10000, 0}, {0, -1}, true},         {{5, 5}, {5, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.a.x << ", " << c.a.y << ") vs (" << c.b.x << ", " << c.b.y << ")");
        EXPECT_FALSE(c.a < c.a);
        // The map takes two points for equal when neither sorts before the other, so (10000, 5)
        // and (0, 6), both with key 60000, must compare that way.
        EXPECT_EQ(!(c.a < c.b) && !(c.b < c.a), c.sameEntry);
        Board board;
        board[c.a].alive = true;
        // The bare subscript inserts a point that has no entry yet, so the size tells one shared
        // key from two.
        board[c.b];
        EXPECT_EQ(board.size(), c.sameEntry ? 1u : 2u);
    }
}

TEST(BoardTest, AnAliasedLookupFindsTheEntryAndKeepsItsFirstCoordinates) {
    Board board;
    board[LPoint(10000, 5)].alive = true;

    cell& found = board[LPoint(0, 6)];
    EXPECT_TRUE(found.alive);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(placesOf(board), (std::vector<Place>{{10000, 5}}));

    // insert leaves an existing entry as it is, key included, so the stored x stays 10000 and does
    // not become 0.
    auto [position, inserted] = board.insert({LPoint(0, 6), cell()});
    EXPECT_FALSE(inserted);
    EXPECT_EQ(position->first.x, 10000.0f);

    EXPECT_EQ(board.erase(LPoint(0, 6)), 1u);
    EXPECT_TRUE(board.empty());
}

TEST(BoardTest, ErasingAnAbsentPointChangesNothing) {
    Board board = boardOf({{3, 4}, {5, 6}});
    EXPECT_EQ(board.erase(LPoint(4, 4)), 0u);
    EXPECT_EQ(placesOf(board), (std::vector<Place>{{5, 6}, {3, 4}}));
}

TEST(BoardTest, SubscriptInsertsADeadCellOnlyWhenAbsent) {
    Board board;
    cell& fresh = board[LPoint(7, 8)];
    EXPECT_FALSE(fresh.alive);
    EXPECT_EQ(fresh.neighbours, 0);

    fresh.alive = true;
    fresh.increment();
    cell& again = board[LPoint(7, 8)];
    EXPECT_EQ(&again, &fresh);
    EXPECT_TRUE(again.alive);
    EXPECT_EQ(again.neighbours, 1);
    EXPECT_EQ(board.size(), 1u);
}

TEST(BoardTest, LowerBoundFollowsTheDescendingOrder) {
    Board board = boardOf({{1, 1}, {5, 1}, {2, 3}});
    // Key 10003 is not on the board. The keys run 30002, 10005, 10001, and the first that does not
    // sort before 10003 is 10001.
    auto position = board.lower_bound(LPoint(3, 1));
    ASSERT_NE(position, board.end());
    EXPECT_EQ(Place(position->first.x, position->first.y), Place(1, 1));
}

TEST(BoardTest, CopiesAndAssignmentsAreIndependent) {
    Board original = boardOf({{1, 1}, {2, 2}});
    Board copy(original);
    copy[LPoint(3, 3)].alive = true;
    // Starts with three other entries so that leftovers of the old contents would show after the
    // assignment.
    Board assigned = boardOf({{9, 9}, {8, 8}, {7, 7}});
    assigned = original;
    original.erase(LPoint(1, 1));

    EXPECT_EQ(placesOf(original), (std::vector<Place>{{2, 2}}));
    EXPECT_EQ(placesOf(copy), (std::vector<Place>{{3, 3}, {2, 2}, {1, 1}}));
    EXPECT_EQ(placesOf(assigned), (std::vector<Place>{{2, 2}, {1, 1}}));
}

TEST(CellTest, StartsDeadAndCountsNeighbours) {
    cell entry;
    EXPECT_FALSE(entry.alive);
    EXPECT_EQ(entry.neighbours, 0);
    entry.increment();
    entry.increment();
    EXPECT_EQ(entry.neighbours, 2);
    EXPECT_FALSE(entry.alive);
}

TEST(CellTest, MakeAlivePrintsALineEachTime) {
    cell entry;
    captureOutput();
    entry.makeAlive();
    entry.makeAlive();
    std::string output = capturedOutput();
    EXPECT_TRUE(entry.alive);
    EXPECT_EQ(entry.neighbours, 0);
    EXPECT_EQ(output, "MAKING ALIVE\nMAKING ALIVE\n");
}

TEST(CellTest, LinesFromSeveralThreadsNeverMix) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 500;
    Watchdog watchdog(std::chrono::seconds(30));
    captureOutput();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            cell entry;
            for (int i = 0; i < kLinesEach; ++i) {
                entry.makeAlive();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Read after the joins, when none of the threads can still be printing.
    std::string output = capturedOutput();

    std::string expected;
    // The lines are all alike, so the order of the threads does not matter, but a line broken into
    // by another changes the text. 4 * 500 gives 2000 whole lines.
    for (int i = 0; i < kThreads * kLinesEach; ++i) {
        expected += "MAKING ALIVE\n";
    }
    EXPECT_EQ(output, expected);
}
