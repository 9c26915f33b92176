// SPDX-License-Identifier: MIT
#pragma once

// Pixel buffers and whole-pixel rectangles, shared by the renderer and the display server.
// A buffer belongs to one thread at a time; nothing in it is synchronised.

#include "platform/support/SupportDefs.h"
#include "platform/values/GraphicsDefs.h"

#include <algorithm>
#include <vector>

namespace platform {

// A rectangle of whole pixels, both edges included; empty when right < left or bottom < top.
struct IntRect {
    int32 left = 0;
    int32 top = 0;
    int32 right = -1;
    int32 bottom = -1;

    constexpr bool IsEmpty() const { return right < left || bottom < top; }
    constexpr int32 Width() const { return right - left + 1; }
    constexpr int32 Height() const { return bottom - top + 1; }
    constexpr bool Contains(int32 x, int32 y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    constexpr IntRect Intersect(const IntRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // The smallest rectangle holding both; an empty one does not count.
    constexpr IntRect Union(const IntRect& o) const {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    constexpr IntRect Offset(int32 dx, int32 dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    constexpr bool operator==(const IntRect&) const = default;
};

// 0x00RRGGBB: the display's pixel format.
constexpr uint32 pack_color(rgb_color c) {
    return (uint32(c.red) << 16) | (uint32(c.green) << 8) | uint32(c.blue);
}
constexpr rgb_color unpack_color(uint32 pixel) {
    return {uint8(pixel >> 16), uint8(pixel >> 8), uint8(pixel), 255};
}

// Rows of 32-bit XRGB8888 pixels, top to bottom, with no padding.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int32 width, int32 height, uint32 fill = 0)
        : fWidth(width), fHeight(height), fPixels(size_t(width) * size_t(height), fill) {}

    int32 Width() const { return fWidth; }
    int32 Height() const { return fHeight; }
    IntRect Bounds() const { return {0, 0, fWidth - 1, fHeight - 1}; }

    uint32* Row(int32 y) { return fPixels.data() + size_t(y) * size_t(fWidth); }
    const uint32* Row(int32 y) const { return fPixels.data() + size_t(y) * size_t(fWidth); }
    uint32 Pixel(int32 x, int32 y) const { return Row(y)[x]; }
    void SetPixel(int32 x, int32 y, uint32 pixel) { Row(y)[x] = pixel; }

    // Changes the size, keeping the pixels that stay inside and filling the new ones.
    void Resize(int32 width, int32 height, uint32 fill) {
        PixelBuffer resized(width, height, fill);
        resized.CopyFrom(*this, Bounds().Intersect(resized.Bounds()), 0, 0);
        *this = std::move(resized);
    }

    // Copies `area` of `source` so that its top-left pixel lands at (x, y) here; whatever
    // falls outside either buffer is skipped.
    void CopyFrom(const PixelBuffer& source, IntRect area, int32 x, int32 y) {
        int32 dx = area.left - x, dy = area.top - y;
        IntRect target = area.Intersect(source.Bounds()).Offset(-dx, -dy).Intersect(Bounds());
        if (target.IsEmpty())
            return;
        for (int32 row = target.top; row <= target.bottom; ++row) {
            const uint32* from = source.Row(row + dy) + target.left + dx;
            std::copy(from, from + target.Width(), Row(row) + target.left);
        }
    }

private:
    int32 fWidth = 0;
    int32 fHeight = 0;
    std::vector<uint32> fPixels;
};

} // namespace platform
