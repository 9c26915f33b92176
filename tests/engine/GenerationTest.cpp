// SPDX-License-Identifier: MIT
#include "engine/Generation.h"

#include "bench/BoardComparison.h"
#include "bench/ReferenceGeneration.h"
#include "tests/engine/BoardFixtures.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    std::string name;
    std::vector<Place> start;
    int generations;
    // Expected stored coordinates, in board order (bottom row first, right to left).
    std::vector<Place> expected;
};

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << c.name;
}

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, EvolvesAsExpected) {
    const PatternCase& c = GetParam();
    Board board = boardOf(c.start);
    for (int generation = 1; generation <= c.generations; ++generation) {
        nextGeneration(board);
        ASSERT_TRUE(holdsOnlyLiveSettledCells(board)) << "after generation " << generation;
    }
    EXPECT_EQ(placesOf(board), c.expected);
}

const std::vector<Place> kGlider = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 3}};
const std::vector<Place> kCornerBlock = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
const std::vector<Place> kBlinkerAtTheFarColumn = {{9999, 4}, {9999, 5}, {9999, 6}};

INSTANTIATE_TEST_SUITE_P(
    Life, PatternTest,
    testing::Values(
        PatternCase{"EmptyStaysEmpty", {}, 1, {}}, PatternCase{"LoneCellDies", {{5, 5}}, 1, {}},
        PatternCase{"BlinkerTurns", {{5, 5}, {6, 5}, {7, 5}}, 1, {{6, 6}, {6, 5}, {6, 4}}},
        PatternCase{"BlinkerComesBack", {{5, 5}, {6, 5}, {7, 5}}, 2, {{7, 5}, {6, 5}, {5, 5}}},
        PatternCase{"BlockAtTheOriginIsStill", kCornerBlock, 3, kCornerBlock},
        PatternCase{"BlockAtTheFarCornerIsStill",
                    {{9999, 9999}, {10000, 9999}, {9999, 10000}, {10000, 10000}},
                    3,
                    {{10000, 10000}, {9999, 10000}, {10000, 9999}, {9999, 9999}}},
        PatternCase{
            "BlinkerOnRowZeroLosesItsUpperHalf", {{4, 0}, {5, 0}, {6, 0}}, 1, {{5, 1}, {5, 0}}},
        PatternCase{"BlinkerOnRowZeroThenVanishes", {{4, 0}, {5, 0}, {6, 0}}, 2, {}},
        PatternCase{
            "BlinkerOnColumnZeroLosesItsLeftHalf", {{0, 4}, {0, 5}, {0, 6}}, 1, {{1, 5}, {0, 5}}},
        PatternCase{"BlinkerOnColumnZeroThenVanishes", {{0, 4}, {0, 5}, {0, 6}}, 2, {}},
        PatternCase{"BlinkerOnTheFarRowLosesItsLowerHalf",
                    {{4, 10000}, {5, 10000}, {6, 10000}},
                    1,
                    {{5, 10000}, {5, 9999}}},
        PatternCase{"BlinkerOnTheFarColumnLosesItsRightHalf",
                    {{10000, 4}, {10000, 5}, {10000, 6}},
                    1,
                    {{10000, 5}, {9999, 5}}},
        PatternCase{"BlinkerBesideTheFarColumnReachesIt",
                    kBlinkerAtTheFarColumn,
                    1,
                    {{10000, 5}, {9999, 5}, {9998, 5}}},
        PatternCase{"BlinkerBesideTheFarColumnOscillates",
                    kBlinkerAtTheFarColumn,
                    2,
                    {{9999, 6}, {9999, 5}, {9999, 4}}},
        PatternCase{"GliderOneStepBeforeTheCorner", kGlider, 6, {{0, 1}, {1, 0}, {0, 0}}},
        PatternCase{"GliderBecomesABlockInTheCorner", kGlider, 7, kCornerBlock},
        PatternCase{"GliderBlockStaysInTheCorner", kGlider, 30, kCornerBlock},
        PatternCase{"BlinkerOutsideTheSquareOscillates",
                    {{-5, 5}, {-4, 5}, {-3, 5}},
                    1,
                    {{-4, 6}, {-4, 5}, {-4, 4}}},
        PatternCase{"GliderOutsideTheSquareKeepsGoing",
                    {{-10, -10}, {-9, -10}, {-8, -10}, {-10, -9}, {-9, -8}},
                    4,
                    {{-10, -9}, {-11, -10}, {-9, -11}, {-10, -11}, {-11, -11}}}),
    [](const testing::TestParamInfo<PatternCase>& param) { return param.param.name; });

// An entry created under (0, 6) is also (10000, 5): the far column's counts land on it.
TEST(GenerationTest, CountsAcrossTheFarColumnLandOnTheAliasedEntry) {
    Board board = boardOf({{9999, 4}, {9999, 5}, {9999, 6}, {0, 6}});
    nextGeneration(board);
    // (0, 6) alone would die; here it survives on the three counts meant for (10000, 5).
    // (10000, 6) is born on two counts of its own and one meant for (0, 7); (0, 5) on one of
    // its own and two meant for (10000, 4), and keeps the coordinates it was first looked up by.
    EXPECT_EQ(placesOf(board),
              (std::vector<Place>{{10000, 6}, {0, 6}, {9999, 5}, {9998, 5}, {0, 5}}));
    EXPECT_TRUE(holdsOnlyLiveSettledCells(board));
}

// A blinker just outside an edge line reaches onto it, but the cell on the line does not count
// back across it, so the blinker cannot turn back and dies.
TEST(GenerationTest, AnEdgeLineIsSeenFromOutsideOnly) {
    struct Case {
        std::vector<Place> start, firstGeneration;
    };
    const Case cases[] = {
        {{{-1, 4}, {-1, 5}, {-1, 6}}, {{0, 5}, {-1, 5}, {-2, 5}}},
        {{{10001, 4}, {10001, 5}, {10001, 6}}, {{10002, 5}, {10001, 5}, {10000, 5}}},
        {{{4, -1}, {5, -1}, {6, -1}}, {{5, 0}, {5, -1}, {5, -2}}},
        {{{4, 10001}, {5, 10001}, {6, 10001}}, {{5, 10002}, {5, 10001}, {5, 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "blinker at (" << c.start[0].first << ", " << c.start[0].second << ")");
        Board board = boardOf(c.start);
        nextGeneration(board);
        EXPECT_EQ(placesOf(board), c.firstGeneration);
        nextGeneration(board);
        EXPECT_TRUE(board.empty());
    }
}

// The plain step's board, or where this one first differs from it.
template <class A, class B>
testing::AssertionResult sameBoards(const A& actual, const B& expected) {
    std::string difference = describeDifference(actual, expected);
    if (difference.empty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << difference;
}

struct SoupCase {
    std::string name;
    // The soup's columns, left to right, and its rows from `top` down.
    std::vector<float> columns;
    float top;
    int rows;
    unsigned seed;
    unsigned oneCellIn;
};

void PrintTo(const SoupCase& c, std::ostream* out) {
    *out << c.name;
}

// The columns left, left + 1, ... of a soup `count` wide.
std::vector<float> columnsFrom(float left, int count) {
    std::vector<float> columns;
    for (int column = 0; column < count; ++column)
        columns.push_back(left + static_cast<float>(column));
    return columns;
}

// Columns a half apart, whole and not, so that one row holds both kinds of cell.
std::vector<float> halvesFrom(float left, int count) {
    std::vector<float> columns;
    for (int column = 0; column < count; ++column)
        columns.push_back(left + 0.5f * static_cast<float>(column));
    return columns;
}

class SameAsPlainStepTest : public testing::TestWithParam<SoupCase> {};

// Every entry is found from the top of the board, through every level in use.
testing::AssertionResult linkedOnEveryLevel(const Board& board) {
    for (const auto& [place, entry] : board) {
        if (board.find(place) == board.end())
            return testing::AssertionFailure() << "(" << place.x << ", " << place.y << ") is lost";
    }
    return testing::AssertionSuccess();
}

// Random soups over the edge lines, where aliased entries and lopsided counts arise, and far
// out where x + 1 is no longer exact: every step must leave exactly what one subscript per
// counted neighbour leaves. The step runs both ways, alone and laying out a copy as a hand-off
// needs it; the board it leaves and that copy must both be the plain step's, linked right.
TEST_P(SameAsPlainStepTest, EveryStepLeavesTheSameBoard) {
    const SoupCase& c = GetParam();
    std::mt19937 random(c.seed);
    std::vector<Place> cells;
    for (int row = 0; row < c.rows; ++row) {
        for (float column : c.columns) {
            if (random() % c.oneCellIn == 0)
                cells.emplace_back(column, c.top + static_cast<float>(row));
        }
    }
    Board board = boardOf(cells);
    Board handedOff = boardOf(cells);
    ReferenceBoard reference = boardOf<ReferenceBoard>(cells);
    for (int generation = 1; generation <= 40; ++generation) {
        nextGeneration(board);
        Board laidOut;
        nextGeneration(handedOff, laidOut);
        referenceGeneration(reference);
        ASSERT_TRUE(sameBoards(board, reference)) << "after generation " << generation;
        ASSERT_TRUE(sameBoards(handedOff, reference)) << "stepped with a copy, " << generation;
        ASSERT_TRUE(sameBoards(laidOut, reference)) << "the copy, after generation " << generation;
        ASSERT_TRUE(linkedOnEveryLevel(board));
        ASSERT_TRUE(linkedOnEveryLevel(laidOut));
        // As a hand-off does: the copy steps on, the board it was made from goes.
        handedOff.swap(laidOut);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeSoups, SameAsPlainStepTest,
    testing::Values(SoupCase{"InsideTheSquare", columnsFrom(400, 40), 300, 40, 1, 3},
                    SoupCase{"OverTheOrigin", columnsFrom(-12, 24), -12, 24, 2, 3},
                    SoupCase{"OverTheFarCorner", columnsFrom(9988, 24), 9988, 24, 3, 3},
                    SoupCase{"OverTheFarColumn", columnsFrom(9985, 30), 500, 30, 4, 3},
                    SoupCase{"OverColumnZero", columnsFrom(-15, 30), 700, 30, 5, 3},
                    SoupCase{"OverTheTopRow", columnsFrom(5000, 30), -15, 30, 6, 3},
                    SoupCase{"OverTheFarRow", columnsFrom(2000, 30), 9985, 30, 7, 3},
                    SoupCase{"SparseAndWide", columnsFrom(100, 300), 100, 300, 8, 25},
                    // Both columns at once: the far column wraps onto column 0 of the next
                    // row, so both sides of the square feed the same entries.
                    SoupCase{"TheFarColumnAndColumnZeroTogether",
                             {9997, 9998, 9999, 10000, 10001, -1, 0, 1, 2},
                             100,
                             30,
                             9,
                             2},
                    // Beyond 2^24 a float holds only even numbers: x + 1 rounds, so a cell's
                    // neighbours may fall on one another, or on the cell itself.
                    SoupCase{"ColumnsWhereXPlusOneRounds", columnsFrom(16777200, 40), 300, 30, 10,
                             3},
                    SoupCase{"RowsWhereYPlusOneRounds", columnsFrom(500, 30), 16777200, 40, 11, 3},
                    SoupCase{"HalfCells", columnsFrom(200.5f, 30), 40.5f, 30, 12, 3},
                    SoupCase{"WholeAndHalfCellsInOneRow", halvesFrom(200, 40), 40, 30, 13, 2}),
    [](const testing::TestParamInfo<SoupCase>& param) { return param.param.name; });

} // namespace
