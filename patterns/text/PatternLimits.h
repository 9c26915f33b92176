// SPDX-License-Identifier: MIT
#pragma once

// What a pattern may be: every reader stops at these bounds, whatever a header claims, so a
// hostile text can neither take much memory nor much time.

#include <cstddef>
#include <cstdint>

// The longest text read, in bytes (64 MB).
inline constexpr std::size_t kPatternTextLimit = std::size_t(64) << 20;
// The most live cells a pattern may have.
inline constexpr std::size_t kPatternCellLimit = 1'000'000;
// The widest and tallest a pattern's live cells may spread.
inline constexpr std::int64_t kPatternSideLimit = 10'000;
