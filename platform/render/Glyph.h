// SPDX-License-Identifier: MIT
#pragma once

// One rendered glyph: an 8-bit coverage bitmap placed relative to the pen on the baseline.
// Made once by a font and never changed after, so it may be read from any thread.

#include "platform/support/SupportDefs.h"

#include <vector>

namespace platform {

struct Glyph {
    int32 left = 0; // from the pen to the bitmap's first column
    int32 top = 0;  // from the baseline up to the bitmap's first row
    int32 width = 0;
    int32 height = 0;
    int32 advance = 0;           // whole pixels from this pen position to the next
    std::vector<uint8> coverage; // width * height values, rows top to bottom, 0 to 255
};

// A glyph of a laid-out string and its pen position, in pixels from the string's start.
struct PlacedGlyph {
    const Glyph* glyph;
    int32 penX;
};

// The vertical extent of a font at a size, in pixels: ascent above the baseline, descent
// below it, leading between one line's descent and the next one's ascent.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float leading = 0;
};

} // namespace platform
