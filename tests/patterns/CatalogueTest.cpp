// SPDX-License-Identifier: MIT
#include "patterns/Catalogue.h"

#include "engine/Generation.h"
#include "engine/World.h"
#include "tests/support/BoardCells.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using test_support::Cells;
using test_support::cellsOf;
using test_support::moved;

Board boardOf(const SpecialPattern& pattern) {
    Board board;
    for (const PatternCell& c : pattern.cells)
        board[LPoint(float(c.x), float(c.y))].alive = true;
    return board;
}

// The generations 0 to `count` of a pattern placed on an empty board.
std::vector<Cells> history(const SpecialPattern& pattern, int count) {
    Board board = boardOf(pattern);
    // The starting cells go in first, so index g is generation g and the vector ends up with count
    // + 1 entries.
    std::vector<Cells> generations{cellsOf(board)};
    for (int g = 0; g < count; ++g) {
        nextGeneration(board);
        generations.push_back(cellsOf(board));
    }
    return generations;
}

const SpecialPattern& pattern(const char* label) {
    for (const SpecialPattern& p : specialPatterns()) {
        // Labels carry their own single quotes, and the text is compared rather than the pointer.
        if (std::string(p.label) == label)
            return p;
    }
    throw std::runtime_error(std::string("no pattern ") + label);
}

} // namespace

TEST(CatalogueTest, LabelsAndSizesInChooserOrder) {
    const std::pair<const char*, size_t> expected[] = {
        {"'DROP'", 7},    {"'SQUARE'", 8},  {"'EYE'", 9},     {"'BEETLE'", 5}, {"'TOAD'", 9},
        {"'BOULDER'", 8}, {"'PULSAR'", 10}, {"'GOSPER'", 36}, {"'MOXCEL'", 52}};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_STREQ(specialPatterns()[i].label, expected[i].first);
        EXPECT_EQ(specialPatterns()[i].cells.size(), expected[i].second) << expected[i].first;
    }
}

TEST(CatalogueTest, CellsGoRowByRowLeftToRightWithoutRepeats) {
    for (const SpecialPattern& p : specialPatterns()) {
        auto rowMajor = [](PatternCell a, PatternCell b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        };
        EXPECT_TRUE(std::adjacent_find(p.cells.begin(), p.cells.end(),
                                       [&](PatternCell a, PatternCell b) {
                                           // Of two equal cells neither comes before the other, so
                                           // a repeat fails here as well as a wrong order.
                                           return !rowMajor(a, b);
                                       }) == p.cells.end())
            << p.label;
    }
}

TEST(CatalogueTest, BoundingBoxesStartWhereThePatternsBelong) {
    for (const SpecialPattern& p : specialPatterns()) {
        int left = 1 << 20, top = 1 << 20;
        for (PatternCell c : p.cells) {
            left = std::min<int>(left, c.x);
            top = std::min<int>(top, c.y);
        }
        const bool gun = std::string(p.label) == "'GOSPER'";
        EXPECT_EQ(left, gun ? 0 : 10) << p.label;
        EXPECT_EQ(top, gun ? 0 : 10) << p.label;
    }
}

TEST(CatalogueTest, SpaceshipsComeBackMovedEveryFourGenerations) {
    struct Case {
        const char* label;
        int dx;
        int dy;
    };
    for (Case c : {Case{"'BEETLE'", 1, 1}, Case{"'TOAD'", 2, 0}}) {
        std::vector<Cells> h = history(pattern(c.label), 8);
        // Rules out an early arrival: 'BEETLE' must not stand at its start moved by (1, 1) before
        // generation 4. By generation 8 it has moved by (2, 2).
        for (int g = 1; g < 4; ++g)
            EXPECT_NE(h[g], moved(h[0], c.dx, c.dy)) << c.label << " at " << g;
        EXPECT_EQ(h[4], moved(h[0], c.dx, c.dy)) << c.label;
        EXPECT_EQ(h[8], moved(h[0], 2 * c.dx, 2 * c.dy)) << c.label;
    }
}

TEST(CatalogueTest, SeedsSettleIntoTheirOscillatorsAndStillLifes) {
    struct Case {
        const char* label;
        int from;   // the first generation of the cycle
        int period; // 1 for a still life
        size_t population;
    };
    const Case cases[] = {
        {"'SQUARE'", 5, 2, 12},   {"'DROP'", 16, 1, 24},   {"'EYE'", 21, 1, 12},
        {"'BOULDER'", 22, 2, 18}, {"'PULSAR'", 27, 3, 48},
    };
    for (const Case& c : cases) {
        // Plays two full cycles beyond the start: 'PULSAR' needs 27 + 2 * 3 = 33 generations, with
        // 27, 30 and 33 alike.
        std::vector<Cells> h = history(pattern(c.label), c.from + 2 * c.period);
        EXPECT_EQ(h[c.from].size(), c.population) << c.label;
        EXPECT_EQ(h[c.from + c.period], h[c.from]) << c.label;
        EXPECT_EQ(h[c.from + 2 * c.period], h[c.from]) << c.label;
        // The generation before the cycle must not recur: for 'PULSAR' 26 and 29 differ, so the
        // cycle begins at 27 and no sooner.
        EXPECT_NE(h[c.from - 1 + c.period], h[c.from - 1]) << c.label << " settles earlier";
        // The periods above 1 in the table are 2 and 3, both prime, so the only shorter cycle
        // possible is a still life, and one comparison rules it out.
        if (c.period > 1) {
            EXPECT_NE(h[c.from + 1], h[c.from]) << c.label << " is still, not oscillating";
        }
    }
}

TEST(CatalogueTest, GunEmitsAGliderEveryThirtyGenerations) {
    std::vector<Cells> h = history(pattern("'GOSPER'"), 120);
    // Sampled every 30 generations, when the gun is back at its 36 cells and each glider sent out
    // has added 5: at 120 that is 36 + 4 * 5 = 56.
    const size_t expected[] = {36, 41, 46, 51, 56};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h[size_t(30 * i)].size(), expected[i]) << "generation " << 30 * i;
}

TEST(CatalogueTest, BannerKeepsItsLettering) {
    const SpecialPattern& banner = pattern("'MOXCEL'");
    Cells cells;
    for (PatternCell c : banner.cells)
        cells.insert({c.x, c.y});

    for (auto [x, y] : cells) {
        EXPECT_GE(y, 10);
        EXPECT_LE(y, 14);
        EXPECT_FALSE(cells.count({x + 1, y}) && cells.count({x, y + 1}) &&
                     cells.count({x + 1, y + 1}))
            << "a 2 x 2 square at " << x << ", " << y;
    }

    // Columns holding a cell, grouped into letters by the empty columns between them.
    std::set<int> columns;
    for (auto [x, y] : cells)
        columns.insert(x);
    std::vector<std::pair<int, int>> letters;
    for (int x : columns) {
        // A column right after the last one widens the letter and a jump starts another: 10, 11,
        // 12, 14 gives one letter from 10 to 12 and a next one at 14. This relies on the set's
        // ascending order.
        if (letters.empty() || x > letters.back().second + 1)
            letters.push_back({x, x});
        else
            letters.back().second = x;
    }
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_EQ(letters.front().first, 10);
    for (size_t i = 0; i < letters.size(); ++i) {
        EXPECT_LE(letters[i].second - letters[i].first + 1, 3) << "letter " << i;
        if (i > 0) {
            EXPECT_EQ(letters[i].first, letters[i - 1].second + 2) << "gap before letter " << i;
        }
    }
    EXPECT_GE(cells.size(), 45u);
    EXPECT_LE(cells.size(), 55u);
    // cells is a set, so the sizes differ if the banner lists a cell twice.
    EXPECT_EQ(cells.size(), banner.cells.size());
}
