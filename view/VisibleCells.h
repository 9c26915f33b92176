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

// The columns (or rows) of cells that can meet the pixels low to high at `scale`, with one
// cell to spare on each side and a pixel's margin for edges that round.
struct CellSpan {
    double first;
    double last;
};

inline CellSpan cellsMeeting(float low, float high, BoardScale scale) {
    if (scale.cells > 1) {
        const double n = scale.cells;
        return {std::floor(double(low)) * n - 1, (std::floor(double(high)) + 1) * n};
    }
    // A cell covers at most pixels + 1 pixels.
    const double z = scale.pixels;
    return {std::floor((double(low) - 1) / z) - 1, std::floor((double(high) + 1) / z) + 1};
}

// Calls visit(point) in board order for every entry whose cell, at `scale`, with or without
// grid lines, can meet `area` (view coordinates), and for some entries near it.
template <class Visit>
void visitCellsMeeting(const Board& board, BRect area, BoardScale scale, Visit visit) {
    const CellSpan columns = cellsMeeting(area.left, area.right, scale);
    const CellSpan rows = cellsMeeting(area.top, area.bottom, scale);
    const double left = columns.first, right = columns.last;
    const double lowest = rows.first * kBoardRowKeys + left;

    Board::const_iterator it = board.LowerBoundOfKey(rows.last * kBoardRowKeys + right);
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
