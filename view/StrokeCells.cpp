// SPDX-License-Identifier: MIT
#include "view/StrokeCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

bool cellsTouch(const LPoint& a, const LPoint& b) {
    return std::fabs(a.x - b.x) <= 1 && std::fabs(a.y - b.y) <= 1;
}

std::vector<LPoint> cellsOnLineAfter(const LPoint& from, const LPoint& to) {
    // Whole numbers, as every cell's coordinates are; 64 bits so that no difference overflows.
    std::int64_t x = std::int64_t(from.x), y = std::int64_t(from.y);
    const std::int64_t toX = std::int64_t(to.x), toY = std::int64_t(to.y);
    const std::int64_t dx = std::llabs(toX - x), dy = -std::llabs(toY - y);
    const std::int64_t stepX = x < toX ? 1 : -1, stepY = y < toY ? 1 : -1;
    std::vector<LPoint> cells;
    cells.reserve(std::size_t(std::max(dx, -dy)));
    std::int64_t error = dx + dy;
    while (x != toX || y != toY) {
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
        cells.emplace_back(float(x), float(y));
    }
    return cells;
}
