// SPDX-License-Identifier: MIT
#include "patterns/text/Placement.h"

#include "patterns/text/PatternLimits.h"

#include <algorithm>
#include <cstdint>

std::optional<std::string> placementRefusal(std::span<const CellPlace> cells, CellPlace topLeft) {
    if (cells.empty())
        return std::nullopt;
    const auto [minX, maxX] = std::minmax_element(
        cells.begin(), cells.end(), [](CellPlace a, CellPlace b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        cells.begin(), cells.end(), [](CellPlace a, CellPlace b) { return a.y < b.y; });
    const std::int64_t right = std::int64_t(topLeft.x) + (std::int64_t(maxX->x) - minX->x);
    const std::int64_t bottom = std::int64_t(topLeft.y) + (std::int64_t(maxY->y) - minY->y);
    const char* edge = topLeft.x < 0         ? "left edge (x = 0)"
                       : right > kBoardEdge  ? "right edge (x = 10000)"
                       : topLeft.y < 0       ? "top edge (y = 0)"
                       : bottom > kBoardEdge ? "bottom edge (y = 10000)"
                                             : nullptr;
    if (edge == nullptr)
        return std::nullopt;
    return std::string("placed there, the pattern would reach past the board's ") + edge;
}
