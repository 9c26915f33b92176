// SPDX-License-Identifier: MIT
#pragma once

// A cell of a pattern, or of a board on its way to or from pattern text: a whole-number
// column x (to the right) and row y (downwards). Ordered row by row from the top, then left
// to right, the order in which pattern text lists cells.

#include <compare>
#include <cstdint>

struct CellPlace {
    std::int32_t x;
    std::int32_t y;

    friend bool operator==(CellPlace a, CellPlace b) = default;
    friend std::strong_ordering operator<=>(CellPlace a, CellPlace b) {
        if (a.y != b.y)
            return a.y <=> b.y;
        return a.x <=> b.x;
    }
};
