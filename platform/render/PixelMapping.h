// SPDX-License-Identifier: MIT
#pragma once

// From view coordinates (floats) to whole pixels, as the drawing model fixes it: each edge is
// the pixel whose centre it names, half-way values rounding up (see pixel_of in Rect.h).

#include "platform/render/PixelBuffer.h"
#include "platform/values/Rect.h"

#include <algorithm>

namespace platform {

// Coordinates are kept within this many pixels of the origin before they become integers, so
// that nothing far off the buffer (or infinite) can overflow: a line's Bresenham terms stay
// well inside an int64.
inline constexpr float B_PIXEL_COORDINATE_LIMIT = 1 << 28;

// pixel_of, for any float: NaN goes to 0, huge values to the limit.
inline int32 clamped_pixel_of(float coordinate) {
    if (!(coordinate == coordinate))
        return 0;
    return pixel_of(std::clamp(coordinate, -B_PIXEL_COORDINATE_LIMIT, B_PIXEL_COORDINATE_LIMIT));
}

// The pixels a rectangle covers, both edges included; empty for an invalid rectangle.
inline IntRect pixel_rect_of(const BRect& rect) {
    if (!rect.IsValid())
        return {};
    return {clamped_pixel_of(rect.left), clamped_pixel_of(rect.top), clamped_pixel_of(rect.right),
            clamped_pixel_of(rect.bottom)};
}

} // namespace platform
