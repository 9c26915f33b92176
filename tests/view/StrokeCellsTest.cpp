// SPDX-License-Identifier: MIT
#include "view/StrokeCells.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Cell = std::pair<int, int>;

std::vector<Cell> line(Cell from, Cell to) {
    std::vector<Cell> cells;
    for (const LPoint& point : cellsOnLineAfter(LPoint(float(from.first), float(from.second)),
                                                LPoint(float(to.first), float(to.second))))
        cells.push_back({int(point.x), int(point.y)});
    return cells;
}

} // namespace

TEST(StrokeCellsTest, TheLineBetweenTwoCellsComesInTheOrderOfThePath) {
    struct Case {
        Cell from;
        Cell to;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {{2, 3}, {2, 3}, {}},
        {{2, 3}, {3, 4}, {{3, 4}}},
        {{0, 0}, {4, 0}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {{4, 0}, {0, 0}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {{5, 5}, {5, 2}, {{5, 4}, {5, 3}, {5, 2}}},
        {{0, 0}, {3, 3}, {{1, 1}, {2, 2}, {3, 3}}},
        // Shallow and steep: one cell a column, or a row, each touching the one before.
        {{0, 0}, {5, 2}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {2, 5}, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        // Across the edge lines and beyond them.
        {{-2, 2}, {2, -2}, {{-1, 1}, {0, 0}, {1, -1}, {2, -2}}},
        {{9999, 10000}, {10002, 10000}, {{10000, 10000}, {10001, 10000}, {10002, 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.first << "," << c.from.second << " to "
                                          << c.to.first << "," << c.to.second);
        EXPECT_EQ(line(c.from, c.to), c.cells);
    }
}

TEST(StrokeCellsTest, CellsTouchAtSidesAndCorners) {
    const LPoint middle(10, 10);
    EXPECT_TRUE(cellsTouch(middle, middle));
    EXPECT_TRUE(cellsTouch(middle, LPoint(11, 9)));
    EXPECT_TRUE(cellsTouch(middle, LPoint(9, 10)));
    EXPECT_FALSE(cellsTouch(middle, LPoint(12, 10)));
    EXPECT_FALSE(cellsTouch(middle, LPoint(11, 12)));
}
