// SPDX-License-Identifier: MIT
// RLE: '#' comment lines, an optional header "x = W, y = H, rule = R", then runs up to '!'.
// The header's sizes are checked for form only: the cells are what the runs say. Blanks and
// line ends may stand anywhere in the runs, even inside a count, since writers wrap lines
// wherever they reach their width. What follows '!' is not read.

#include "patterns/text/FormatReaders.h"
#include "patterns/text/PatternLimits.h"
#include "patterns/text/RuleText.h"
#include "patterns/text/TextReading.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pattern_text {

namespace {

constexpr std::string_view kFormat = "RLE";
// Larger counts are refused: no pattern within the limits needs one, and the cursor can then
// never overflow, whatever the text's length.
constexpr std::int64_t kLargestCount = 1'000'000'000;

bool isLetter(char c) {
    return asciiLower(c) >= 'a' && asciiLower(c) <= 'z';
}
// Letters that name the states 1 to 24 in multi-state RLE ('A' is state 1: alive), and
// the prefixes that with one of them name the states from 25 on.
bool isStateLetter(char c) {
    return c >= 'A' && c <= 'X';
}
bool isStatePrefix(char c) {
    return c >= 'p' && c <= 'y';
}

class RleReader {
public:
    RleReader(std::string_view text, std::size_t start) : fText(text), fPos(start) {}

    PatternReading Read() {
        if (std::optional<std::string> error = ReadPreamble())
            return refusal(std::move(*error));
        if (std::optional<std::string> error = ReadRuns())
            return refusal(std::move(*error));
        return fCells.Finish();
    }

private:
    // Comment lines and the header, leaving fPos at the first line of runs.
    std::optional<std::string> ReadPreamble() {
        while (fPos < fText.size()) {
            const std::size_t lineStart = fPos;
            const std::string_view line = nextLine(fText, fPos);
            const std::string_view content = trimBlanks(line);
            if (content.empty())
                continue;
            if (content.starts_with('#')) {
                if (std::optional<std::string> error = ReadComment(content))
                    return error;
                continue;
            }
            if (isRleHeader(content))
                return ReadHeader(lineStart, line);
            fPos = lineStart;
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Comments say nothing to the reader but "#r", which names the rule in older files.
    static std::optional<std::string> ReadComment(std::string_view content) {
        if (content.size() < 2 || content[1] != 'r' || (content.size() > 2 && !isBlank(content[2])))
            return std::nullopt;
        const std::string_view rule = trimBlanks(content.substr(2));
        if (rule.empty())
            return std::nullopt;
        return ruleRefusal(rule);
    }

    // "x = W, y = H[, rule = R]"; entries in any order, each at most once in practice. The
    // rule runs to the line's end, since a bounded grid's suffix holds a comma.
    std::optional<std::string> ReadHeader(std::size_t lineStart, std::string_view line) {
        std::size_t i = 0;
        auto skipBlanks = [&] {
            while (i < line.size() && isBlank(line[i]))
                ++i;
        };
        auto errorHere = [&](std::string_view what) {
            return errorAt(kFormat, fText, lineStart + i, what);
        };
        for (;;) {
            skipBlanks();
            const std::size_t keyStart = i;
            while (i < line.size() && isLetter(line[i]))
                ++i;
            std::string key;
            for (char c : line.substr(keyStart, i - keyStart))
                key += asciiLower(c);
            if (key.empty()) {
                return i == line.size() ? errorHere("expected a header entry")
                                        : unexpectedAt(kFormat, fText, lineStart + i);
            }
            if (key != "x" && key != "y" && key != "rule") {
                i = keyStart;
                return errorHere("unknown header entry '" +
                                 shownText(line.substr(keyStart, key.size())) + "'");
            }
            skipBlanks();
            if (i == line.size() || line[i] != '=')
                return errorHere("expected '=' after '" + key + "'");
            ++i;
            skipBlanks();
            if (key == "rule") {
                const std::string_view rule = trimBlanks(line.substr(i));
                if (rule.empty())
                    return errorHere("expected a rule");
                return ruleRefusal(rule);
            }
            if (i == line.size())
                return errorHere("expected a number");
            if (!isDigit(line[i]))
                return unexpectedAt(kFormat, fText, lineStart + i);
            while (i < line.size() && isDigit(line[i]))
                ++i;
            skipBlanks();
            if (i == line.size())
                return std::nullopt;
            if (line[i] != ',')
                return unexpectedAt(kFormat, fText, lineStart + i);
            ++i;
        }
    }

    // The runs, from fPos up to '!' or the end of the text.
    std::optional<std::string> ReadRuns() {
        constexpr std::int64_t kNoCount = -1;
        bool atLineStart = true;
        std::int64_t count = kNoCount;
        std::size_t countStart = 0;
        for (; fPos < fText.size(); ++fPos) {
            const char c = fText[fPos];
            if (isLineEnd(c)) {
                atLineStart = true;
                continue;
            }
            if (isBlank(c))
                continue;
            if (c == '#' && atLineStart) {
                if (std::optional<std::string> error = SkipCommentLine())
                    return error;
                continue;
            }
            atLineStart = false;
            if (isDigit(c)) {
                if (count == kNoCount) {
                    count = 0;
                    countStart = fPos;
                }
                count = count * 10 + (c - '0');
                if (count > kLargestCount)
                    return errorAt(kFormat, fText, countStart, "the count is too large");
                continue;
            }
            if (c == '!')
                break;
            // A zero count has no meaning a writer could intend; read as nothing, "0$" would
            // start its row again over cells already made.
            if (count == 0)
                return errorAt(kFormat, fText, countStart, "the count is zero");
            if (std::optional<std::string> error = ReadTag(count == kNoCount ? 1 : count))
                return error;
            count = kNoCount;
        }
        if (count != kNoCount)
            return errorAt(kFormat, fText, countStart, "the count is not followed by b, o or $");
        return std::nullopt;
    }

    // A comment line among the runs; leaves fPos on its last character.
    std::optional<std::string> SkipCommentLine() {
        const std::size_t start = fPos;
        while (fPos + 1 < fText.size() && !isLineEnd(fText[fPos + 1]))
            ++fPos;
        return ReadComment(trimBlanks(fText.substr(start, fPos + 1 - start)));
    }

    // The tag at fPos, repeated `count` times.
    std::optional<std::string> ReadTag(std::int64_t count) {
        const char c = fText[fPos];
        switch (c) {
        case 'b':
        case '.':
            fX += count;
            return std::nullopt;
        case 'o':
        case 'A':
            return AddLiveRun(count);
        case '$':
            fY += count;
            fX = 0;
            return std::nullopt;
        default:
            break;
        }
        if (isStateLetter(c))
            return StateError(1);
        if (isStatePrefix(c) && fPos + 1 < fText.size() && isStateLetter(fText[fPos + 1]))
            return StateError(2);
        return unexpectedAt(kFormat, fText, fPos);
    }

    std::optional<std::string> AddLiveRun(std::int64_t count) {
        if (count > kPatternSideLimit)
            return CellCollector::TooWide();
        if (fCells.WouldOverflow(std::size_t(count)))
            return CellCollector::TooManyCells();
        for (std::int64_t i = 0; i < count; ++i)
            fCells.Add(fX + i, fY);
        fX += count;
        return std::nullopt;
    }

    std::string StateError(std::size_t length) {
        return errorAt(kFormat, fText, fPos,
                       "state '" + std::string(fText.substr(fPos, length)) +
                           "' is neither dead nor alive");
    }

    std::string_view fText;
    std::size_t fPos;
    CellCollector fCells{CellCollector::Order::kRowByRow};
    std::int64_t fX = 0;
    std::int64_t fY = 0;
};

} // namespace

bool isRleHeader(std::string_view content) {
    return !content.empty() && asciiLower(content[0]) == 'x' &&
           trimBlanks(content.substr(1)).starts_with('=');
}

PatternReading readRle(std::string_view text, std::size_t start) {
    return RleReader(text, start).Read();
}

} // namespace pattern_text
