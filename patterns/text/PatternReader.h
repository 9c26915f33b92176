// SPDX-License-Identifier: MIT
#pragma once

// Reading pattern text: RLE, plaintext (.cells) and Life 1.06, told apart by what the text
// holds, not by a file name. Pure code over the standard library: it keeps no state, so any
// thread may call it, and it is meant to run before an edit takes any lock.

#include "patterns/text/CellPlace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Pattern {
    // The live cells, each once, in CellPlace order; the top-left of their bounding box is
    // (0, 0), so placing the pattern at a cell adds that cell to each of them.
    std::vector<CellPlace> cells;
    // The size of that bounding box; 0 by 0 when there are no cells.
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A pattern, or, when there is none, the reason, worded for the user (for example
// "RLE line 3, column 7: unexpected 'q'").
struct PatternReading {
    std::optional<Pattern> pattern;
    std::string error;
};

PatternReading readPattern(std::string_view text);
