// SPDX-License-Identifier: MIT
#pragma once

// Logical pixels and device pixels. Everything above the display server draws, measures and
// places in logical pixels; on a screen of a higher density the device scale makes each of
// them scale x scale pixels of the screen's own (device pixels). These few conversions are the
// whole rule, shared by the painter, a window's surface and frame, and its input.
//
// At scale 1 each conversion gives back what it is given, fractions included.

#include "platform/render/PixelBuffer.h"
#include "platform/values/Point.h"

#include <cmath>

namespace platform {

// Rounds towards minus infinity, so that a device pixel left of or above the origin still
// belongs to the logical pixel that holds it.
constexpr int32 floor_divide(int32 value, int32 divisor) {
    const int32 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The device pixels that show a rectangle of logical pixels.
constexpr IntRect device_rect_of(const IntRect& logical, int32 scale) {
    if (scale == 1 || logical.IsEmpty())
        return logical;
    return {logical.left * scale, logical.top * scale, logical.right * scale + scale - 1,
            logical.bottom * scale + scale - 1};
}

// A rectangle of device pixels (a window's frame as a window manager left it, the screen) in
// logical pixels: its left-top in the logical pixel that holds it, its size rounded down to
// whole logical pixels.
constexpr IntRect logical_rect_of(const IntRect& device, int32 scale) {
    if (scale == 1 || device.IsEmpty())
        return device;
    const int32 left = floor_divide(device.left, scale), top = floor_divide(device.top, scale);
    return {left, top, left + device.Width() / scale - 1, top + device.Height() / scale - 1};
}

// A device coordinate as the logical one of the pixel that holds it, measured from `origin`,
// a device coordinate that stands on a logical pixel's edge (a window's content edge).
inline float logical_coordinate_of(float device, int32 origin, int32 scale) {
    if (scale == 1)
        return device;
    return float(floor_divide(origin, scale)) + std::floor((device - float(origin)) / float(scale));
}

inline BPoint logical_point_of(BPoint device, int32 originX, int32 originY, int32 scale) {
    return {logical_coordinate_of(device.x, originX, scale),
            logical_coordinate_of(device.y, originY, scale)};
}

} // namespace platform
