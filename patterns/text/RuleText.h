// SPDX-License-Identifier: MIT
#pragma once

// The rule named in a pattern's text. Only Conway's Life is run here, so any other rule, and
// Conway's rule on a bounded grid, is refused rather than read as if it were Life.

#include <optional>
#include <string>
#include <string_view>

namespace pattern_text {

// Nothing when `rule` names B3/S23 in one of its usual spellings (B3/S23, b3/s23, B3S23,
// S23/B3, 23/3; digits in any order); otherwise why it is refused, worded for the user. A rule
// given by a name rather than in B/S notation is said to be one.
std::optional<std::string> ruleRefusal(std::string_view rule);

} // namespace pattern_text
