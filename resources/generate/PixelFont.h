// SPDX-License-Identifier: MIT
#pragma once

// A small bitmap font of our own, so that the pictures do not depend on any font library.
// Glyphs are 9 rows high: capitals and ascenders fill rows 0 to 6, descenders rows 7 and 8.

#include "platform/support/SupportDefs.h"

#include <functional>
#include <string_view>

namespace generate {

class PixelFont {
public:
    static constexpr int32 kHeight = 9;
    static constexpr int32 kBaseline = 7; // the first row below the letters' feet

    // Calls `ink(x, y)` for every set pixel of the text drawn at the origin, in font pixels.
    // Glyphs are one pixel apart; a character without a glyph stops the program.
    static void ForEachInk(std::string_view text, const std::function<void(int32, int32)>& ink);

    // The text's width in font pixels, from its first glyph's left edge to its last's right.
    static int32 Width(std::string_view text);
};

} // namespace generate
