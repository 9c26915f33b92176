// SPDX-License-Identifier: MIT
#pragma once

// Small random patterns as a user finds them on the clipboard or in a file: RLE (with or
// without a header, runs broken across lines, CRLF, a missing '!'), plaintext and Life 1.06
// (at any offset, a cell listed twice); some without live cells, some spread wide or tall
// enough to reach the board's edges once placed, and some that the reader must refuse. Each
// comes with the cells the soak expects of it, worked out here rather than by the reader.
//
// Threads: the soak's driver thread; see Session.

#include "patterns/text/CellPlace.h"
#include "tests/system/soak/Session.h"

#include <optional>
#include <string>
#include <vector>

namespace soak {

struct PatternOffer {
    std::string text;
    // The live cells, with the top-left of their bounding box at (0, 0); nothing when the text
    // is to be refused (or the clipboard cannot be read).
    std::optional<std::vector<CellPlace>> cells;
    // For the log: the format and the kind.
    std::string what;
};

PatternOffer randomPattern(Session& session);

// The cells moved so that the top-left of their bounding box is (0, 0), sorted and each once.
std::vector<CellPlace> normalised(std::vector<CellPlace> cells);

} // namespace soak
