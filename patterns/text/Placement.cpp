// SPDX-License-Identifier: MIT
#include "patterns/text/Placement.h"

#include "engine/BoardFacts.h"

#include <algorithm>
#include <cstdint>
#include <string>

std::optional<std::string> placementRefusal(std::span<const CellPlace> cells, CellPlace topLeft) {
    if (cells.empty())
        return std::nullopt;
    const auto [minX, maxX] = std::minmax_element(
        cells.begin(), cells.end(), [](CellPlace a, CellPlace b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        cells.begin(), cells.end(), [](CellPlace a, CellPlace b) { return a.y < b.y; });
    const std::int64_t right = std::int64_t(topLeft.x) + (std::int64_t(maxX->x) - minX->x);
    const std::int64_t bottom = std::int64_t(topLeft.y) + (std::int64_t(maxY->y) - minY->y);
    const std::string first = std::to_string(kBoardFirstLine);
    const std::string last = std::to_string(kBoardLastLine);
    std::string edge;
    if (topLeft.x < kBoardFirstLine)
        edge = "left edge (x = " + first + ")";
    else if (right > kBoardLastLine)
        edge = "right edge (x = " + last + ")";
    else if (topLeft.y < kBoardFirstLine)
        edge = "top edge (y = " + first + ")";
    else if (bottom > kBoardLastLine)
        edge = "bottom edge (y = " + last + ")";
    else
        return std::nullopt;
    return "placed there, the pattern would reach past the board's " + edge;
}
