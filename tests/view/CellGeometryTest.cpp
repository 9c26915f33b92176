// SPDX-License-Identifier: MIT
#include "view/CellGeometry.h"

#include <gtest/gtest.h>

TEST(CellGeometryTest, PointerColumnsMapToCellsTruncatingTowardZero) {
    struct Case {
        float pixel;
        float cell;
    };
    // A grid line's pixel belongs to the cell before it; -13 to 15 are all cell 0 at zoom 15.
    const Case cases[] = {{0, 0}, {1, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {-13, 0}, {-14, -1}};
    for (const Case& c : cases) {
        const LPoint cell = cellAt(BPoint(c.pixel, c.pixel), pixelsPerCell(15));
        EXPECT_EQ(cell.x, c.cell) << c.pixel;
        EXPECT_EQ(cell.y, c.cell) << c.pixel;
    }
}

TEST(CellGeometryTest, CellRectanglesWithAndWithoutGridLines) {
    struct Case {
        LPoint cell;
        int32 zoom;
        bool grid;
        BRect expected;
    };
    const Case cases[] = {
        {LPoint(2, 3), 15, true, BRect(31, 46, 44, 59)},
        {LPoint(2, 3), 15, false, BRect(30, 45, 45, 60)},
        {LPoint(0, 0), 5, true, BRect(1, 1, 4, 4)},
        {LPoint(1, 0), 25, false, BRect(25, 0, 50, 25)},
        // Left of the view: without grid lines it still reaches pixel column 0.
        {LPoint(-1, 0), 15, false, BRect(-15, 0, 0, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellRect(c.cell, pixelsPerCell(c.zoom), c.grid), c.expected)
            << c.cell.x << ", " << c.cell.y;
}
