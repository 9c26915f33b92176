// SPDX-License-Identifier: MIT
#pragma once

// What the three readers share: walking a text line by line, the place and the wording of an
// error, and gathering cells within the bounds.

#include "patterns/text/PatternReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pattern_text {

// Spaces and tabs (and the rarer vertical tab and form feed); line ends are not blanks.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
inline bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
std::string_view trimBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);

// The line that starts at `pos`, without its end, and moves `pos` past that end. A line ends
// at "\n", "\r\n" or a lone "\r", so texts from any system read alike.
std::string_view nextLine(std::string_view text, std::size_t& pos);

// "<format> line L, column C: <what>", where L and C are where byte `offset` of `text` stands
// as an editor counts them: lines and characters from 1.
std::string errorAt(std::string_view format, std::string_view text, std::size_t offset,
                    std::string_view what);
// The same, saying which character stands there: "unexpected 'q'".
std::string unexpectedAt(std::string_view format, std::string_view text, std::size_t offset);

// A piece of the text fit to quote in a message: at most 40 characters, with "..." after a
// cut, and any control byte shown as '?'.
std::string shownText(std::string_view text);

PatternReading refusal(std::string message);

// The live cells a reader finds, kept within kPatternCellLimit distinct cells, then checked
// against the side limits and moved to the top-left.
class CellCollector {
public:
    // Cells that come row by row, left to right, each once (RLE, plaintext) need no sorting;
    // others may repeat, and are sorted and made unique now and then, so repeats cost no
    // more than a bounded amount of memory.
    enum class Order { kRowByRow, kAny };
    explicit CellCollector(Order order) : fOrder(order) {}

    // False when the cell would make more distinct cells than the limit.
    bool Add(std::int64_t x, std::int64_t y);
    // True when `count` more cells would make more than the limit (for long runs).
    bool WouldOverflow(std::size_t count) const;
    PatternReading Finish();

    // The refusals for a pattern beyond the limits.
    static std::string TooManyCells();
    static std::string TooWide();
    static std::string TooTall();

private:
    struct RawPlace {
        std::int64_t x;
        std::int64_t y;
        friend auto operator<=>(const RawPlace& a, const RawPlace& b) {
            return a.y != b.y ? a.y <=> b.y : a.x <=> b.x;
        }
        friend bool operator==(const RawPlace& a, const RawPlace& b) = default;
    };

    void MakeUnique();

    const Order fOrder;
    std::vector<RawPlace> fCells;
};

} // namespace pattern_text
