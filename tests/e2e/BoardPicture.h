// SPDX-License-Identifier: MIT
#pragma once

// The board view as a user sees it: the picture that a set of live cells should give at a
// zoom, with or without grid lines, or at a smaller scale, scrolled or not, and the cells that a
// screenshot shows. The view's pixel (0, 0) is the screen's pixel (100, 100); the scroll view
// shows 586 x 586 of its pixels.

#include "platform/render/PixelBuffer.h"
#include "tests/support/BoardCells.h"

#include <set>
#include <string>
#include <utility>

namespace e2e {

using test_support::Cell;
using test_support::Cells;
using test_support::describe;

inline constexpr uint32 kCellPixel = 0x7378B8;       // 115, 120, 184
inline constexpr uint32 kBackgroundPixel = 0xAAAAAA; // 170, 170, 170
inline constexpr uint32 kGridPixel = 0x646464;       // 100, 100, 100
inline constexpr int kBoardLeft = 100;
inline constexpr int kBoardTop = 100;
inline constexpr int kBoardVisible = 586;

struct BoardLayout {
    // Pixels a cell; below 5 the grid setting is not looked at.
    int zoom = 15;
    bool grid = true;
    // More than 1: one pixel for a block of cells x cells cells (zoom then 1).
    int cells = 1;
    // The board pixel at the view's top-left.
    int originX = 0;
    int originY = 0;
    // View pixels left out of a comparison (the readout's box over the cells).
    platform::IntRect covered{};
};

// The view pixels that the cell fills: one pixel short of its grid lines on each side with
// the grid, one pixel over its right and lower neighbours without.
platform::IntRect cellRect(Cell cell, BoardLayout layout);

// What the view pixel (x, y), x and y from 0, shows for these cells (at the layout's origin).
uint32 expectedPixel(const Cells& cells, BoardLayout layout, int x, int y);

// The pixels of the visible board that differ from what the cells should give: how many, and
// the first few with their places and colours; empty when there are none.
std::string boardDifferences(const platform::PixelBuffer& screen, const Cells& cells,
                             BoardLayout layout);

// Whether the two screenshots have the same pixels in `area` (screen coordinates).
bool sameArea(const platform::PixelBuffer& a, const platform::PixelBuffer& b,
              platform::IntRect area);

// The cells wholly inside the visible board whose middle pixel shows the cell colour.
Cells cellsShown(const platform::PixelBuffer& screen, BoardLayout layout);

} // namespace e2e
