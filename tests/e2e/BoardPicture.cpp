// SPDX-License-Identifier: MIT
#include "tests/e2e/BoardPicture.h"

#include <cstdio>

namespace e2e {

namespace {

std::string describePixel(uint32 pixel) {
    char text[32];
    std::snprintf(text, sizeof text, "(%u, %u, %u)", (pixel >> 16) & 0xff, (pixel >> 8) & 0xff,
                  pixel & 0xff);
    return text;
}

// The cells whose rectangle may hold view column or row `p`.
std::pair<int, int> candidates(int p, BoardLayout layout) {
    int own = p / layout.zoom;
    bool onLine = p % layout.zoom == 0;
    // Without the grid a cell also covers the first pixel of the next one: at zoom 15, pixel 30
    // belongs to cell 2 but cell 1 reaches it too. At pixel 0 the neighbour is cell -1, which may
    // be live outside the view.
    return {own, (!layout.grid && onLine) ? own - 1 : own};
}

int floorDivision(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels that hold a cell below 5 pixels a cell: at 1:N a block's one pixel.
Cells blocksOf(const Cells& cells, int n) {
    Cells blocks;
    for (const Cell& cell : cells)
        blocks.insert({floorDivision(cell.first, n), floorDivision(cell.second, n)});
    return blocks;
}

// Below 5 pixels a cell: a cell takes its zoom x zoom pixels; `blocks` from blocksOf.
uint32 smallScalePixel(const Cells& cellsOrBlocks, BoardLayout layout, int x, int y) {
    const Cell under = layout.cells > 1
                           ? Cell{x, y}
                           : Cell{floorDivision(x, layout.zoom), floorDivision(y, layout.zoom)};
    return cellsOrBlocks.count(under) ? kCellPixel : kBackgroundPixel;
}

} // namespace

platform::IntRect cellRect(Cell cell, BoardLayout layout) {
    const int z = layout.zoom;
    const int left = cell.first * z, top = cell.second * z;
    // At zoom 15, cell 2 spans 31 to 44 with the grid and 30 to 45 without it, both ends included.
    if (layout.grid)
        return {left + 1, top + 1, left + z - 1, top + z - 1};
    return {left, top, left + z, top + z};
}

uint32 expectedPixel(const Cells& cells, BoardLayout layout, int viewX, int viewY) {
    const int x = viewX + layout.originX, y = viewY + layout.originY;
    if (layout.cells > 1)
        return smallScalePixel(blocksOf(cells, layout.cells), layout, x, y);
    if (layout.zoom < 5)
        return smallScalePixel(cells, layout, x, y);
    auto [column, leftColumn] = candidates(x, layout);
    auto [row, upperRow] = candidates(y, layout);
    for (int cx : {column, leftColumn}) {
        for (int cy : {row, upperRow}) {
            if (cells.count({cx, cy}) && cellRect({cx, cy}, layout).Contains(x, y))
                return kCellPixel;
        }
    }
    if (layout.grid && (x % layout.zoom == 0 || y % layout.zoom == 0))
        return kGridPixel;
    return kBackgroundPixel;
}

std::string boardDifferences(const platform::PixelBuffer& screen, const Cells& cells,
                             BoardLayout layout) {
    int count = 0;
    std::string firstFew;
    const Cells blocks = layout.cells > 1 ? blocksOf(cells, layout.cells) : Cells{};
    for (int y = 0; y < kBoardVisible; ++y) {
        for (int x = 0; x < kBoardVisible; ++x) {
            if (layout.covered.Contains(x, y))
                continue;
            uint32 expected = layout.cells > 1 ? smallScalePixel(blocks, layout, x + layout.originX,
                                                                 y + layout.originY)
                                               : expectedPixel(cells, layout, x, y);
            uint32 shown = screen.Pixel(kBoardLeft + x, kBoardTop + y) & 0xffffff;
            if (shown == expected)
                continue;
            if (++count <= 5)
                firstFew += " view (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                            describePixel(shown) + " for " + describePixel(expected) + ";";
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " board pixels differ:" + firstFew;
}

Cells cellsShown(const platform::PixelBuffer& screen, BoardLayout layout) {
    Cells shown;
    const int z = layout.zoom;
    // The pixel just past the cell must be visible too: at zoom 15 the last cell is 38, as 39 * 15
    // = 585 is still below 586.
    for (int cy = 0; (cy + 1) * z < kBoardVisible; ++cy) {
        for (int cx = 0; (cx + 1) * z < kBoardVisible; ++cx) {
            uint32 middle = screen.Pixel(kBoardLeft + cx * z + z / 2, kBoardTop + cy * z + z / 2);
            if ((middle & 0xffffff) == kCellPixel)
                shown.insert({cx, cy});
        }
    }
    return shown;
}

bool sameArea(const platform::PixelBuffer& a, const platform::PixelBuffer& b,
              platform::IntRect area) {
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace e2e
