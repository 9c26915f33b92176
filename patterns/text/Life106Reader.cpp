// SPDX-License-Identifier: MIT
// Life 1.06: one "x y" pair of whole numbers per line, in any order, a cell listed twice
// being one cell. Blank lines and lines that begin with '#' are passed over.

#include "patterns/text/FormatReaders.h"
#include "patterns/text/TextReading.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace pattern_text {

namespace {

constexpr std::string_view kFormat = "Life 1.06";

class LineReader {
public:
    LineReader(std::string_view text, std::size_t lineStart, std::string_view line)
        : fText(text), fLineStart(lineStart), fLine(line) {}

    // Reads "x y" and nothing more; on failure, `error` says why.
    std::optional<std::pair<std::int64_t, std::int64_t>> ReadPair(std::string& error) {
        SkipBlanks();
        const std::optional<std::int64_t> x = ReadNumber(error);
        if (!x)
            return std::nullopt;
        if (fPos < fLine.size() && !isBlank(fLine[fPos])) {
            error = unexpectedAt(kFormat, fText, fLineStart + fPos);
            return std::nullopt;
        }
        SkipBlanks();
        const std::optional<std::int64_t> y = ReadNumber(error);
        if (!y)
            return std::nullopt;
        SkipBlanks();
        if (fPos < fLine.size()) {
            error = unexpectedAt(kFormat, fText, fLineStart + fPos);
            return std::nullopt;
        }
        return std::pair(*x, *y);
    }

private:
    void SkipBlanks() {
        while (fPos < fLine.size() && isBlank(fLine[fPos]))
            ++fPos;
    }

    // An optional sign, then digits, within the range of a 32-bit int.
    std::optional<std::int64_t> ReadNumber(std::string& error) {
        const std::size_t start = fPos;
        const bool negative = fPos < fLine.size() && fLine[fPos] == '-';
        if (fPos < fLine.size() && (fLine[fPos] == '-' || fLine[fPos] == '+'))
            ++fPos;
        if (fPos == fLine.size()) {
            error = errorAt(kFormat, fText, fLineStart + fPos, "expected a number");
            return std::nullopt;
        }
        if (!isDigit(fLine[fPos])) {
            error = unexpectedAt(kFormat, fText, fLineStart + fPos);
            return std::nullopt;
        }
        // Counting stops just past the largest magnitude, so no line of digits overflows.
        constexpr std::int64_t kLargest = std::int64_t(1) << 31;
        std::int64_t value = 0;
        while (fPos < fLine.size() && isDigit(fLine[fPos])) {
            value = std::min(value * 10 + (fLine[fPos] - '0'), kLargest + 1);
            ++fPos;
        }
        if (value > kLargest || (value == kLargest && !negative)) {
            error = errorAt(kFormat, fText, fLineStart + start, "the number is out of range");
            return std::nullopt;
        }
        return negative ? -value : value;
    }

    std::string_view fText;
    std::size_t fLineStart;
    std::string_view fLine;
    std::size_t fPos = 0;
};

} // namespace

PatternReading readLife106(std::string_view text, std::size_t start) {
    CellCollector cells(CellCollector::Order::kAny);
    std::size_t pos = start;
    while (pos < text.size()) {
        const std::size_t lineStart = pos;
        const std::string_view line = nextLine(text, pos);
        const std::string_view content = trimBlanks(line);
        if (content.empty() || content.starts_with('#'))
            continue;
        std::string error;
        const auto pair = LineReader(text, lineStart, line).ReadPair(error);
        if (!pair)
            return refusal(std::move(error));
        if (!cells.Add(pair->first, pair->second))
            return refusal(CellCollector::TooManyCells());
    }
    return cells.Finish();
}

} // namespace pattern_text
