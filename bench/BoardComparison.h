// SPDX-License-Identifier: MIT
#pragma once

// Compares two boards of any map type: the same entries, with bit-identical coordinates,
// the same flags and counts, in the same order.

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

// An empty string when the boards are the same, else where they first differ.
template <class A, class B>
std::string describeDifference(const A& actual, const B& expected) {
    std::ostringstream out;
    if (actual.size() != expected.size()) {
        out << actual.size() << " entries instead of " << expected.size();
        return out.str();
    }
    auto other = expected.begin();
    std::size_t index = 0;
    for (const auto& [place, entry] : actual) {
        const auto& [expectedPlace, expectedEntry] = *other++;
        bool samePlace =
            std::bit_cast<std::uint32_t>(place.x) ==
                std::bit_cast<std::uint32_t>(expectedPlace.x) &&
            std::bit_cast<std::uint32_t>(place.y) == std::bit_cast<std::uint32_t>(expectedPlace.y);
        if (!samePlace || entry.alive != expectedEntry.alive ||
            entry.neighbours != expectedEntry.neighbours) {
            out << "entry " << index << " is (" << place.x << ", " << place.y << ") alive "
                << entry.alive << " count " << entry.neighbours << " instead of ("
                << expectedPlace.x << ", " << expectedPlace.y << ") alive " << expectedEntry.alive
                << " count " << expectedEntry.neighbours;
            return out.str();
        }
        ++index;
    }
    return {};
}
