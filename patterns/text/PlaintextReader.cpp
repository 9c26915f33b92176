// SPDX-License-Identifier: MIT
// Plaintext: each line a row, '.' dead, 'O' or '*' alive. Blanks at a line's end are dropped
// (editors and web pages leave them); anywhere else they are errors, since a blank could be
// taken for a dead cell or for nothing, and a guess would shift the row.

#include "patterns/text/FormatReaders.h"
#include "patterns/text/TextReading.h"

namespace pattern_text {

PatternReading readPlaintext(std::string_view text, std::size_t start) {
    CellCollector cells(CellCollector::Order::kRowByRow);
    std::int64_t y = 0;
    std::size_t pos = start;
    while (pos < text.size()) {
        const std::size_t lineStart = pos;
        const std::string_view line = nextLine(text, pos);
        if (line.starts_with('!'))
            continue;
        const std::string_view row = trimTrailingBlanks(line);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x] == 'O' || row[x] == '*') {
                if (!cells.Add(std::int64_t(x), y))
                    return refusal(CellCollector::TooManyCells());
            } else if (row[x] != '.') {
                return refusal(unexpectedAt("plaintext", text, lineStart + x));
            }
        }
        ++y;
    }
    return cells.Finish();
}

} // namespace pattern_text
