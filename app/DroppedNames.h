// SPDX-License-Identifier: MIT
#pragma once

// Names of dropped files as an alert shows them, so that an alert about any number of files
// fits on the screen: a few names, each kept short, and a count for the rest. Pure functions:
// any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most names an alert lists, and the most characters of each.
inline constexpr size_t kNamesShown = 10;
inline constexpr size_t kLongestName = 40;

// `name` (UTF-8) as it is when it has at most kLongestName characters, else its start and end
// with "…" between them, kLongestName characters in all.
std::string shortenedName(std::string_view name);

// The first kNamesShown of `names`, shortened, joined by ", ", then "… and N more" for the
// others.
std::string listedNames(const std::vector<std::string>& names);
