// SPDX-License-Identifier: MIT
#include "view/FitScale.h"

#include <gtest/gtest.h>

TEST(FitScaleTest, TheLargestScaleThatHoldsTheCells) {
    struct Case {
        CellBounds cells;
        BoardScale scale;
    };
    // In a visible area of 586 x 586 pixels.
    const Case cases[] = {
        {{7, 7, 7, 7}, {25, 1}},
        // 23 cells: 23 x 25 + 1 = 576 pixels.
        {{0, 0, 22, 0}, {25, 1}},
        {{0, 0, 23, 0}, {24, 1}},
        {{100, 200, 129, 209}, {19, 1}},
        // Below the slider's range a cell takes no pixel beyond its own.
        {{0, 0, 116, 0}, {5, 1}},
        {{0, 0, 117, 0}, {4, 1}},
        {{0, 0, 585, 10}, {1, 1}},
        {{0, 0, 586, 10}, {1, 2}},
        // At 1:N what counts is the blocks the cells reach: 1 to 1172 reach 587 of them at
        // 1:2, 0 to 1171 586.
        {{1, 0, 1172, 0}, {1, 4}},
        {{0, 0, 1171, 0}, {1, 2}},
        {{0, 0, 10000, 10000}, {1, 32}},
        // Tall rather than wide.
        {{40, 0, 40, 700}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cells.left << ".." << c.cells.right << " x "
                                          << c.cells.top << ".." << c.cells.bottom);
        EXPECT_EQ(fittingScale(c.cells, 586, 586), c.scale);
    }
}

TEST(FitScaleTest, OnlyLiveCellsWithinTheSquareCount) {
    Board board;
    for (auto [x, y] : {std::pair{-1, 50}, {50, -1}, {10001, 3}, {3, 10001}, {20, 30}, {400, 10}})
        board[LPoint(float(x), float(y))].alive = true;
    // A dead entry, as a generation's counting pass leaves none behind but an edit might.
    board[LPoint(9000, 9000)].alive = false;
    const std::optional<CellBounds> bounds = liveCellBounds(board);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->left, 20);
    EXPECT_EQ(bounds->top, 10);
    EXPECT_EQ(bounds->right, 400);
    EXPECT_EQ(bounds->bottom, 30);
    EXPECT_EQ(middleOf(*bounds), BPoint(210.5, 20.5));

    Board outsideOnly;
    outsideOnly[LPoint(-5, -5)].alive = true;
    EXPECT_FALSE(liveCellBounds(outsideOnly));
    EXPECT_FALSE(liveCellBounds(Board()));
}
