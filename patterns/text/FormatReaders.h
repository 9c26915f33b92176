// SPDX-License-Identifier: MIT
#pragma once

// The reader of each format. Each takes the whole text, so that the lines and columns of its
// errors count from the text's start, and where in it to begin.

#include "patterns/text/PatternReader.h"

#include <cstddef>
#include <string_view>

namespace pattern_text {

// Whether a line, without its leading blanks, is an RLE header: "x =" and more.
bool isRleHeader(std::string_view content);

// From `start`: comment lines, an optional header line, then the runs up to '!'.
PatternReading readRle(std::string_view text, std::size_t start);
// From `start`: rows of '.', 'O' and '*'; lines that begin with '!' are comments.
PatternReading readPlaintext(std::string_view text, std::size_t start);
// From `start`, the line after "#Life 1.06": one "x y" pair per line.
PatternReading readLife106(std::string_view text, std::size_t start);

} // namespace pattern_text
