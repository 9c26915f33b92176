// SPDX-License-Identifier: MIT
#pragma once

// Which entries of a board can show in an area of the board view, found by key instead of by
// walking the whole board.
//
// The cells of one row y that can meet the area have columns within a span [left, right], so
// their keys y * 10000 + x lie in [y * 10000 + left, y * 10000 + right]: also for columns
// beyond the board square's edge lines, whose keys fall among other rows' (the span is not
// clipped to 0..9999). Entries that lie in such a range under other coordinates (an aliased
// entry kept under its first place) come along and are simply drawn where they lie. The
// ranges hold every entry of those rows as long as coordinates are whole numbers, which the
// board promises.

#include "engine/BoardFacts.h"
#include "engine/World.h"
#include "platform/values/Rect.h"

#include <cmath>

// Calls visit(point) in board order for every entry whose cell, at `cellSize` pixels per cell, with
// or without grid lines, can meet `area` (view coordinates), and for some entries near it.
template <class Visit>
void visitCellsMeeting(const Board& board, BRect area, int32 cellSize, Visit visit) {
    if (cellSize <= 0) {
        for (const auto& [point, entry] : board)
            visit(point);
        return;
    }
    // A cell covers at most cellSize + 1 pixels: one more cell on each side than can touch
    // the area, and a pixel's margin for edges that round.
    const double z = cellSize;
    const double left = std::floor((double(area.left) - 1) / z) - 1;
    const double right = std::floor((double(area.right) + 1) / z) + 1;
    const double top = std::floor((double(area.top) - 1) / z) - 1;
    const double bottom = std::floor((double(area.bottom) + 1) / z) + 1;
    const double lowest = top * kBoardRowKeys + left;

    Board::const_iterator it = board.LowerBoundOfKey(bottom * kBoardRowKeys + right);
    while (it != board.end()) {
        const double key = it->first.Key();
        if (key < lowest)
            break;
        // The row whose range starts at or below key: past the range's end, key lies in the
        // gap before it, and the walk goes on at the range's highest key. (Spans as wide as a
        // row of keys leave no gaps.)
        const double row = std::floor((key - left) / kBoardRowKeys);
        const double rowHighest = row * kBoardRowKeys + right;
        if (key > rowHighest) {
            it = board.LowerBoundOfKey(rowHighest);
            continue;
        }
        visit(it->first);
        ++it;
    }
}
