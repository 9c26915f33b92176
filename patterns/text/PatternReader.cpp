// SPDX-License-Identifier: MIT
// Which format a text is in, from its first line that is not blank, and the refusals that
// need no reader: too long a text, and the formats named only to be turned down.

#include "patterns/text/PatternReader.h"

#include "patterns/text/FormatReaders.h"
#include "patterns/text/PatternLimits.h"
#include "patterns/text/TextReading.h"

namespace {

using namespace pattern_text;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isPlaintextRow(std::string_view content) {
    return content.find_first_not_of(".O*") == std::string_view::npos;
}

// The first character of headerless runs: a count or a tag.
bool beginsRuns(std::string_view content) {
    return isDigit(content[0]) ||
           std::string_view("bo.$").find(content[0]) != std::string_view::npos;
}

// "#Life 1.06" and "#Life 1.05" name their format; the word must stand alone.
std::optional<std::string_view> lifeVersion(std::string_view content) {
    constexpr std::string_view kLife = "#Life";
    if (!content.starts_with(kLife) ||
        (content.size() > kLife.size() && !isBlank(content[kLife.size()])))
        return std::nullopt;
    return trimBlanks(content.substr(kLife.size()));
}

PatternReading readByFirstLine(std::string_view text, std::size_t lineStart,
                               std::size_t nextLineStart, std::string_view content) {
    if (std::optional<std::string_view> version = lifeVersion(content)) {
        if (*version == "1.06")
            return readLife106(text, nextLineStart);
        if (!version->empty())
            return refusal("Life " + shownText(*version) + " is not supported");
    } else if (content.starts_with("[M2]")) {
        return refusal("macrocell files are not supported");
    } else if (content.starts_with('!') || isPlaintextRow(content)) {
        return readPlaintext(text, lineStart);
    } else if (content.starts_with('#') || isRleHeader(content) || beginsRuns(content)) {
        return readRle(text, lineStart);
    }
    return refusal("the text is not a pattern in RLE, plaintext or Life 1.06 format");
}

} // namespace

PatternReading readPattern(std::string_view text) {
    if (text.size() > kPatternTextLimit)
        return refusal("the text is over 64 MB");
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lineStart = pos;
        const std::string_view content = trimBlanks(nextLine(text, pos));
        if (!content.empty())
            return readByFirstLine(text, lineStart, pos, content);
    }
    return refusal("the text is empty");
}
