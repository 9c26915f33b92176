// SPDX-License-Identifier: MIT
#include "patterns/text/TextReading.h"

#include "patterns/text/PatternLimits.h"

#include <algorithm>
#include <cstdio>

namespace pattern_text {

namespace {

constexpr std::size_t kShownCharacters = 40;

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character of two to four bytes at `offset` that is not
// a control character, or 0.
std::size_t printableCharacterLength(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    // ASCII and stray continuation bytes end here with 0, so callers test for printable ASCII
    // first. The size check keeps the loop below from reading past a character cut off by the end
    // of the text.
    if (length == 0 || offset + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(text[offset + i])))
            return 0;
    }
    // U+0080..U+009F are the second set of control characters.
    if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[offset + 1]) < 0xA0)
        return 0;
    return length;
}

std::string quoted(std::string_view character) {
    std::string text(1, '\'');
    text.append(character);
    text.push_back('\'');
    return text;
}

// Reads the byte at offset, so offset must be less than text.size(). A byte that starts no
// printable character is given in hex: a tab reads as byte 0x09.
std::string characterAt(std::string_view text, std::size_t offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte >= 0x20 && byte < 0x7F)
        return quoted(text.substr(offset, 1));
    if (std::size_t length = printableCharacterLength(text, offset))
        return quoted(text.substr(offset, length));
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", unsigned(byte));
    return hex;
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    return trimTrailingBlanks(text.substr(first));
}

std::string_view trimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

// At the end of the text this returns an empty line and leaves pos alone, so a caller has to
// compare pos with text.size() to stop. From 0 in "a\r\nb" it returns "a" and sets pos to 3.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && !isLineEnd(text[pos]))
        ++pos;
    const std::string_view line = text.substr(start, pos - start);
    if (pos < text.size() && text[pos] == '\r') {
        ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    } else if (pos < text.size()) {
        ++pos;
    }
    return line;
}

std::string errorAt(std::string_view format, std::string_view text, std::size_t offset,
                    std::string_view what) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        // "\r\n" counts once, at its "\n".
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < offset; ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(text[i])))
            ++column;
    }
    return std::string(format) + " line " + std::to_string(line) + ", column " +
           std::to_string(column) + ": " + std::string(what);
}

std::string unexpectedAt(std::string_view format, std::string_view text, std::size_t offset) {
    return errorAt(format, text, offset, "unexpected " + characterAt(text, offset));
}

std::string shownText(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    std::size_t i = 0;
    // The limit counts characters, not bytes, and each step takes a whole character, so the cut
    // never splits a UTF-8 sequence. A text of exactly 40 characters gets no "...".
    while (i < text.size() && characters < kShownCharacters) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte >= 0x20 && byte < 0x7F ? 1 : printableCharacterLength(text, i);
        if (length == 0) {
            shown += '?';
            length = 1;
        } else {
            shown += text.substr(i, length);
        }
        i += length;
        ++characters;
    }
    if (i < text.size())
        shown += "...";
    return shown;
}

PatternReading refusal(std::string message) {
    return PatternReading{std::nullopt, std::move(message)};
}

// In kAny order true is provisional: up to twice the limit may be held before repeats are removed,
// so Finish makes the final count.
bool CellCollector::Add(std::int64_t x, std::int64_t y) {
    if (fOrder == Order::kRowByRow) {
        if (fCells.size() >= kPatternCellLimit)
            return false;
    } else if (fCells.size() >= 2 * kPatternCellLimit) {
        // At least kPatternCellLimit cells come between two of these, so sorting stays
        // n log n over the whole text however the repeats fall.
        MakeUnique();
        if (fCells.size() > kPatternCellLimit)
            return false;
    }
    fCells.push_back({x, y});
    return true;
}

bool CellCollector::WouldOverflow(std::size_t count) const {
    // A row-by-row list never exceeds the limit, so the subtraction cannot wrap below zero. In
    // kAny order the answer is false, since the new cells may be repeats.
    return fOrder == Order::kRowByRow && count > kPatternCellLimit - fCells.size();
}

std::string CellCollector::TooManyCells() {
    return "the pattern is too large: more than 1 000 000 live cells";
}

std::string CellCollector::TooWide() {
    return "the pattern is too large: wider than 10 000 cells";
}

std::string CellCollector::TooTall() {
    return "the pattern is too large: taller than 10 000 cells";
}

void CellCollector::MakeUnique() {
    std::sort(fCells.begin(), fCells.end());
    fCells.erase(std::unique(fCells.begin(), fCells.end()), fCells.end());
}

PatternReading CellCollector::Finish() {
    if (fOrder == Order::kAny)
        MakeUnique();
    if (fCells.size() > kPatternCellLimit)
        return refusal(TooManyCells());
    if (fCells.empty())
        return PatternReading{Pattern{}, {}};

    auto [minX, maxX] =
        std::minmax_element(fCells.begin(), fCells.end(),
                            [](const RawPlace& a, const RawPlace& b) { return a.x < b.x; });
    const std::int64_t left = minX->x;
    // The cells are in order of y first, so the first and last hold the top and bottom; x needs
    // the search above. Rows -3 to 4 give a height of 4 - (-3) + 1 = 8.
    const std::int64_t top = fCells.front().y;
    const std::int64_t width = maxX->x - left + 1;
    const std::int64_t height = fCells.back().y - top + 1;
    if (width > kPatternSideLimit)
        return refusal(TooWide());
    if (height > kPatternSideLimit)
        return refusal(TooTall());

    Pattern pattern;
    pattern.width = static_cast<std::int32_t>(width);
    pattern.height = static_cast<std::int32_t>(height);
    pattern.cells.reserve(fCells.size());
    for (const RawPlace& place : fCells)
        pattern.cells.push_back(
            {static_cast<std::int32_t>(place.x - left), static_cast<std::int32_t>(place.y - top)});
    // Swapping with a temporary frees the raw list's memory at once, which clear() need not do,
    // and leaves the collector empty.
    std::vector<RawPlace>().swap(fCells);
    return PatternReading{std::move(pattern), {}};
}

} // namespace pattern_text
