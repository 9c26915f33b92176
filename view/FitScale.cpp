// SPDX-License-Identifier: MIT
#include "view/FitScale.h"

#include <algorithm>
#include <cmath>

std::optional<CellBounds> liveCellBounds(const Board& board) {
    std::optional<CellBounds> bounds;
    for (const auto& [point, entry] : board) {
        if (!entry.alive || point.x < kBoardFirstLine || point.x > kBoardLastLine ||
            point.y < kBoardFirstLine || point.y > kBoardLastLine)
            continue;
        const std::int32_t x = std::int32_t(point.x), y = std::int32_t(point.y);
        if (!bounds) {
            bounds = CellBounds{x, y, x, y};
            continue;
        }
        bounds->left = std::min(bounds->left, x);
        bounds->right = std::max(bounds->right, x);
        bounds->top = std::min(bounds->top, y);
        bounds->bottom = std::max(bounds->bottom, y);
    }
    return bounds;
}

std::int64_t pixelsTaken(std::int32_t first, std::int32_t last, BoardScale scale) {
    if (scale.cells > 1)
        return last / scale.cells - first / scale.cells + 1;
    const std::int64_t pixels = std::int64_t(last - first + 1) * scale.pixels;
    // In the zoom slider's range a cell's rectangle reaches one pixel into the next.
    return scale.AllowsGrid() ? pixels + 1 : pixels;
}

bool fitsAt(const CellBounds& cells, BoardScale scale, float width, float height) {
    return float(pixelsTaken(cells.left, cells.right, scale)) <= width &&
           float(pixelsTaken(cells.top, cells.bottom, scale)) <= height;
}

BoardScale fittingScale(const CellBounds& cells, float width, float height) {
    for (auto step = kBoardScales.rbegin(); step != kBoardScales.rend(); ++step) {
        if (fitsAt(cells, *step, width, height))
            return *step;
    }
    return kBoardScales.front();
}

BPoint middleOf(const CellBounds& cells) {
    return BPoint(float(cells.left + cells.right + 1) / 2, float(cells.top + cells.bottom + 1) / 2);
}
