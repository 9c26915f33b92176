// SPDX-License-Identifier: MIT
// Any bytes as pattern text. Beyond not crashing, a text that reads must give a pattern that
// keeps the readers' promises, survive a copy and a paste unchanged, and fit on the board at
// its top-left corner. A broken promise aborts, which the fuzzer reports like a crash.

#include "engine/BoardFacts.h"
#include "patterns/text/PatternLimits.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/Placement.h"
#include "patterns/text/RleWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Works in builds with NDEBUG too, unlike assert. Since it aborts, the code after a call can rely
// on the promise, as the dereference of pasted.pattern does.
void require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

void checkShape(const Pattern& pattern) {
    const auto& cells = pattern.cells;
    require(cells.size() <= kPatternCellLimit, "at most a million cells");
    // Looks for a neighbouring pair that does not strictly rise, so a repeated cell is caught as
    // well as a misplaced one.
    require(std::adjacent_find(cells.begin(), cells.end(),
                               [](CellPlace a, CellPlace b) { return !(a < b); }) == cells.end(),
            "cells in order, each once");
    require(pattern.width <= kPatternSideLimit && pattern.height <= kPatternSideLimit,
            "at most 10 000 a side");
    // Must come before the bounding box checks, which dereference the first and last cells.
    if (cells.empty()) {
        require(pattern.width == 0 && pattern.height == 0, "no cells, no size");
        return;
    }
    // The cells are sorted by row first, so the front and back give the top and bottom rows, but
    // the leftmost and rightmost cells can stand anywhere between.
    const auto [left, right] = std::minmax_element(
        cells.begin(), cells.end(), [](CellPlace a, CellPlace b) { return a.x < b.x; });
    require(left->x == 0 && cells.front().y == 0, "the top-left at (0, 0)");
    require(right->x == pattern.width - 1 && cells.back().y == pattern.height - 1,
            "the size is the cells' bounding box");
}

void checkPlacement(const Pattern& pattern) {
    require(!placementRefusal(pattern.cells, {0, 0}), "fits at the board's top-left");
    if (pattern.cells.empty())
        return;
    const auto pastRight = static_cast<std::int32_t>(kBoardLastLine - pattern.width + 2);
    require(placementRefusal(pattern.cells, {pastRight, 0}).has_value(),
            "refused one cell past the right edge");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PatternReading reading = readPattern(text);
    if (!reading.pattern) {
        require(!reading.error.empty(), "a refusal says why");
        return 0;
    }
    require(reading.error.empty(), "a pattern comes without an error");
    checkShape(*reading.pattern);
    checkPlacement(*reading.pattern);

    // Only the cells go into the copy, so the comparison does not depend on the header, comments
    // or format of the input text.
    const std::string copied = writeRle(reading.pattern->cells);
    const PatternReading pasted = readPattern(copied);
    require(pasted.pattern.has_value(), "the copy reads back");
    require(pasted.pattern->cells == reading.pattern->cells, "the copy gives the same cells");
    return 0;
}
