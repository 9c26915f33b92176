// SPDX-License-Identifier: MIT
#pragma once

// Which scale shows a set of cells whole, and where they stand: for Fit (the F key) and for
// the FILE argument's pattern.
//
// Pure: any thread; the board given is read only, by whoever holds its lock.

#include "engine/BoardFacts.h"
#include "engine/World.h"

#include <optional>

// The smallest rectangle of cells that holds them all, edges included.
struct CellBounds {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The live cells of the board that lie in the square between the edge lines; nothing when
// there are none.
std::optional<CellBounds> liveCellBounds(const Board& board);

// How many pixels the cells take along one axis at the scale.
std::int64_t pixelsTaken(std::int32_t first, std::int32_t last, BoardScale scale);

// Whether the cells fit in a visible area of `width` x `height` pixels at the scale.
bool fitsAt(const CellBounds& cells, BoardScale scale, float width, float height);

// The largest scale, up to the largest zoom, at which the cells fit; the smallest scale when
// none does.
BoardScale fittingScale(const CellBounds& cells, float width, float height);

// The middle of the cells, as a board position (cells from the edge line 0).
BPoint middleOf(const CellBounds& cells);
