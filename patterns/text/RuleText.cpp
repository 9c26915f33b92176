// SPDX-License-Identifier: MIT
#include "patterns/text/RuleText.h"

#include "patterns/text/TextReading.h"

#include <cstdint>

namespace pattern_text {

namespace {

// Neighbour counts as a set of bits, 0 to 8.
using Counts = std::uint16_t;

constexpr Counts kConwayBirth = 1 << 3;
constexpr Counts kConwaySurvival = (1 << 2) | (1 << 3);

// Reads the digits 0 to 8 at `pos` into a set.
Counts readCounts(std::string_view rule, std::size_t& pos) {
    // Order and repeats do not matter: "32" and "233" both give bits 2 and 3. A 9 is left unread,
    // so the parse then fails.
    Counts counts = 0;
    while (pos < rule.size() && rule[pos] >= '0' && rule[pos] <= '8')
        counts |= Counts(1 << (rule[pos++] - '0'));
    return counts;
}

// Moves the cursor only on a match, so a caller can try another letter at the same place. The
// wanted character must be lower case.
bool take(std::string_view rule, std::size_t& pos, char wanted) {
    if (pos < rule.size() && asciiLower(rule[pos]) == wanted) {
        ++pos;
        return true;
    }
    return false;
}

// "B3/S23", "S23/B3" with or without the slash, in either case, or "23/3" (survival first).
bool isConway(std::string_view rule) {
    std::size_t pos = 0;
    Counts birth = 0;
    Counts survival = 0;
    if (take(rule, pos, 'b')) {
        birth = readCounts(rule, pos);
        take(rule, pos, '/');
        if (!take(rule, pos, 's'))
            return false;
        survival = readCounts(rule, pos);
    } else if (take(rule, pos, 's')) {
        survival = readCounts(rule, pos);
        take(rule, pos, '/');
        if (!take(rule, pos, 'b'))
            return false;
        birth = readCounts(rule, pos);
    } else {
        survival = readCounts(rule, pos);
        // Without letters the slash is required, as nothing else parts survival from birth.
        if (!take(rule, pos, '/'))
            return false;
        birth = readCounts(rule, pos);
    }
    // The whole rule must be used up, or "B3/S23x" would pass.
    return pos == rule.size() && birth == kConwayBirth && survival == kConwaySurvival;
}

// Made of B, S, digits and slashes only, as rules in B/S notation are; anything else is a
// rule's name ("Life", "HighLife").
bool isNotation(std::string_view rule) {
    for (char c : rule) {
        const char lower = asciiLower(c);
        if (lower != 'b' && lower != 's' && lower != '/' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> ruleRefusal(std::string_view rule) {
    rule = trimBlanks(rule);
    const std::size_t suffix = rule.find(':');
    const bool conway = isConway(rule.substr(0, suffix));
    if (conway && suffix == std::string_view::npos)
        return std::nullopt;
    if (conway)
        return "rule " + shownText(rule) +
               " is not Conway's Life (B3/S23): bounded grids are not supported";
    if (!isNotation(rule.substr(0, suffix)))
        return "rule '" + shownText(rule) +
               "' is not written as B3/S23; Moxcel runs Conway's Life (B3/S23) only";
    return "rule " + shownText(rule) + " is not Conway's Life (B3/S23)";
}

} // namespace pattern_text
