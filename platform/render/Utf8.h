// SPDX-License-Identifier: MIT
#pragma once

// Decoding UTF-8 text one code point at a time.

#include "platform/support/SupportDefs.h"

namespace platform {

inline constexpr uint32 B_REPLACEMENT_CHARACTER = 0xFFFD;

// Returns the code point at `text` and moves `text` past it; returns 0 at the terminating NUL
// without moving. A malformed sequence (stray continuation byte, truncated, overlong, a
// surrogate or beyond U+10FFFF) gives U+FFFD and skips one byte, so decoding always ends.
uint32 next_code_point(const char*& text);

} // namespace platform
