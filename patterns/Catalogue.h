// SPDX-License-Identifier: MIT
#pragma once

// The nine built-in patterns: their chooser labels and their cells, sorted by row and then by
// column, which is also the order the edit places them in.

#include "platform/support/SupportDefs.h"

#include <array>
#include <span>

struct PatternCell {
    int16 x;
    int16 y;
};

struct SpecialPattern {
    const char* label;
    std::span<const PatternCell> cells;
};

// Pattern N of the chooser is specialPatterns()[N - 1].
const std::array<SpecialPattern, 9>& specialPatterns();
