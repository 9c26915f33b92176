// SPDX-License-Identifier: MIT
#pragma once

// A small pixel buffer for the painter's tests, and a way to say which pixels were painted.

#include "platform/render/PixelBuffer.h"
#include "platform/render/Region.h"

#include <sstream>
#include <string>

namespace platform::test {

inline constexpr rgb_color kBackground = {10, 20, 30, 255};
inline constexpr rgb_color kInk = {200, 100, 50, 255};

inline PixelBuffer make_canvas(int32 width, int32 height) {
    return PixelBuffer(width, height, pack_color(kBackground));
}

// Empty when the buffer holds `ink` exactly on `painted` and the background everywhere else;
// otherwise names the first few pixels that differ.
inline std::string mismatches(const PixelBuffer& buffer, const Region& painted,
                              rgb_color ink = kInk) {
    std::ostringstream out;
    int found = 0;
    for (int32 y = 0; y < buffer.Height(); ++y) {
        for (int32 x = 0; x < buffer.Width(); ++x) {
            bool inside = painted.Contains(x, y);
            uint32 expected = pack_color(inside ? ink : kBackground);
            if (buffer.Pixel(x, y) == expected)
                continue;
            if (found++ < 8)
                out << "(" << x << ", " << y << ") should be " << (inside ? "ink" : "background")
                    << "; ";
        }
    }
    if (found > 8)
        out << found << " pixels differ";
    return out.str();
}

} // namespace platform::test
