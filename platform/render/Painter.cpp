// SPDX-License-Identifier: MIT
#include "platform/render/Painter.h"

#include "platform/render/DeviceScale.h"
#include "platform/render/PixelMapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// The remainder that is never negative, for tiles met left of or above their origin.
int32 wrap(int64 value, int32 period) {
    // The remainder in C++ takes the sign of the value: for -3 and a period of 8 it is -3, which
    // becomes 5.
    int64 remainder = value % period;
    return int32(remainder < 0 ? remainder + period : remainder);
}

// The fourth byte, alpha, is not read, so bitmaps are copied as opaque.
uint32 pixel_of_rgba(const uint8* rgba) {
    return (uint32(rgba[0]) << 16) | (uint32(rgba[1]) << 8) | uint32(rgba[2]);
}

uint8 mix(uint32 over, uint32 under, uint32 coverage) {
    // Adding 127 rounds to the nearest value. Coverage 0 gives exactly the lower colour and 255
    // exactly the upper; 200 over 100 at 128 gives 38427 / 255 = 150.
    return uint8((over * coverage + under * (255 - coverage) + 127) / 255);
}

uint32 blend(uint32 under, rgb_color over, uint32 coverage) {
    rgb_color below = unpack_color(under);
    return pack_color({mix(over.red, below.red, coverage), mix(over.green, below.green, coverage),
                       mix(over.blue, below.blue, coverage), 255});
}

} // namespace

Painter::Painter(PixelBuffer& target, int32 scale)
    : fTarget(target), fScale(std::max(scale, 1)), fClip(LogicalBounds()) {
    UpdateReject();
}

void Painter::SetScale(int32 scale) {
    fScale = std::max(scale, 1);
    fClip = Region(LogicalBounds());
    UpdateReject();
}

IntRect Painter::LogicalBounds() const {
    if (fScale == 1)
        return fTarget.Bounds();
    return {0, 0, fTarget.Width() / fScale - 1, fTarget.Height() / fScale - 1};
}

void Painter::SetOrigin(int32 x, int32 y) {
    fOriginX = x;
    fOriginY = y;
    // The clip does not move with the origin, but fReject is in view coordinates and must be
    // worked out again.
    UpdateReject();
}

void Painter::SetClip(const Region& clip) {
    fClip = clip;
    fClip.IntersectWith(LogicalBounds());
    UpdateReject();
}

// The clip's bounds in view coordinates, a pixel wider on each side so that float rounding
// can never reject a rectangle that reaches the clip.
void Painter::UpdateReject() {
    IntRect bounds = fClip.Bounds();
    if (bounds.IsEmpty()) {
        constexpr float far = std::numeric_limits<float>::infinity();
        fReject = BRect(far, far, -far, -far); // rejects every rectangle
        return;
    }
    // With the origin at 100 and a clip from 120 to 180, the range kept is 19 to 81.
    fReject = BRect(float(bounds.left - fOriginX) - 1, float(bounds.top - fOriginY) - 1,
                    float(bounds.right - fOriginX) + 1, float(bounds.bottom - fOriginY) + 1);
}

IntRect Painter::ToBuffer(const BRect& rect) const {
    return pixel_rect_of(rect).Offset(fOriginX, fOriginY);
}

void Painter::FillClip(rgb_color color) {
    for (const IntRect& part : fClip)
        FillPixels(part, pack_color(color));
}

void Painter::FillRect(const BRect& rect, rgb_color color) {
    // Most of a board's cells lie outside the update area: reject them before any rounding.
    if (rect.right < fReject.left || rect.left > fReject.right || rect.bottom < fReject.top ||
        rect.top > fReject.bottom)
        return;
    IntRect area = ToBuffer(rect);
    // A cheap test against the clip's bounds, before walking its rectangles.
    if (area.Intersect(fClip.Bounds()).IsEmpty())
        return;
    FillPixels(area, pack_color(color));
}

void Painter::FillPixels(const IntRect& area, uint32 pixel) {
    for (const IntRect& clip : fClip) {
        IntRect part = area.Intersect(clip);
        if (!part.IsEmpty())
            FillDevicePixels(device_rect_of(part, fScale), pixel);
    }
}

// `area` lies inside the buffer.
void Painter::FillDevicePixels(const IntRect& area, uint32 pixel) {
    for (int32 y = area.top; y <= area.bottom; ++y)
        std::fill_n(fTarget.Row(y) + area.left, area.Width(), pixel);
}

void Painter::StrokeLine(BPoint from, BPoint to, rgb_color color) {
    int32 x0 = clamped_pixel_of(from.x) + fOriginX, y0 = clamped_pixel_of(from.y) + fOriginY;
    int32 x1 = clamped_pixel_of(to.x) + fOriginX, y1 = clamped_pixel_of(to.y) + fOriginY;
    uint32 pixel = pack_color(color);
    // Level and upright lines, and single points, are rectangles one pixel thick. Taking them here
    // also means that a slanted line has a major length of at least 1, so the divisions there
    // never divide by zero.
    if (y0 == y1 || x0 == x1) {
        IntRect span{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        if (!span.Intersect(fClip.Bounds()).IsEmpty())
            FillPixels(span, pixel);
        return;
    }
    StrokeSlantedLine(x0, y0, x1, y1, pixel);
}

// Bresenham along the major axis, from the end with the smaller major coordinate so that a
// line and its reverse cover the same pixels. Step k lands on the exact minor coordinate
// rounded half up, like an edge: b0 + floor((2 k db + da) / (2 da)) going down or right,
// b0 - floor((2 k db + da - 1) / (2 da)) going up or left. Knowing step k without walking
// to it lets the walk start at the clip's edge.
void Painter::StrokeSlantedLine(int32 x0, int32 y0, int32 x1, int32 y1, uint32 pixel) {
    if (fClip.IsEmpty())
        return;
    // The differences are taken in 64 bits, as two int32 values can lie further apart than an
    // int32 holds.
    bool xMajor = std::abs(int64(x1) - x0) >= std::abs(int64(y1) - y0);
    int64 a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;
    int64 b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    int64 da = a1 - a0, db = std::abs(b1 - b0);
    int64 sb = b1 > b0 ? 1 : -1;

    IntRect bounds = fClip.Bounds();
    // Only the major axis is cut to the clip's bounds. If the line misses them there, first
    // exceeds last and the loop does not run.
    int64 first = std::max<int64>(0, (xMajor ? bounds.left : bounds.top) - a0);
    int64 last = std::min<int64>(da, (xMajor ? bounds.right : bounds.bottom) - a0);
    // From (0,0) to (5,2), da is 5 and db is 2, and the rows for k = 0 to 5 are 0, 0, 1, 1, 2, 2.
    // Starting at k = 3 gives 12 + 5 = 17, so step 1 with error 7, just what walking there from 0
    // would give.
    int64 twoDa = 2 * da, numerator = 2 * first * db + (sb > 0 ? da : da - 1);
    int64 minorStep = numerator / twoDa, error = numerator % twoDa;
    for (int64 k = first; k <= last; ++k) {
        int64 a = a0 + k, b = b0 + sb * minorStep;
        if (xMajor)
            PlotLinePixel(int32(a), int32(b), pixel);
        else
            PlotLinePixel(int32(b), int32(a), pixel);
        error += 2 * db;
        // db is at most da, so the error passes twoDa at most once per step and one subtraction is
        // enough.
        if (error >= twoDa) {
            error -= twoDa;
            ++minorStep;
        }
    }
}

void Painter::PlotLinePixel(int32 x, int32 y, uint32 pixel) {
    if (!fClip.Contains(x, y))
        return;
    if (fScale == 1)
        fTarget.SetPixel(x, y, pixel);
    else
        FillDevicePixels(device_rect_of({x, y, x, y}, fScale), pixel);
}

void Painter::DrawBitmap(const RgbaPixels& bitmap, BPoint where, BitmapTiling tiling) {
    if (bitmap.bits == nullptr || bitmap.width <= 0 || bitmap.height <= 0 || fClip.IsEmpty())
        return;
    int32 left = clamped_pixel_of(where.x) + fOriginX, top = clamped_pixel_of(where.y) + fOriginY;
    IntRect bounds = fClip.Bounds();
    // The last pixel is worked out in 64 bits and capped, so a bitmap placed far right or down
    // does not wrap round.
    auto lastOf = [](int32 start, int32 length) {
        return int32(std::min<int64>(int64(start) + length - 1, INT32_MAX));
    };
    // A tiled axis covers the whole clip, while left and top still fix where the pattern starts.
    IntRect area{tiling.across ? bounds.left : left, tiling.down ? bounds.top : top,
                 tiling.across ? bounds.right : lastOf(left, bitmap.width),
                 tiling.down ? bounds.bottom : lastOf(top, bitmap.height)};
    area = area.Intersect(bounds);
    if (area.IsEmpty())
        return;
    for (const IntRect& clip : fClip) {
        IntRect part = area.Intersect(clip);
        if (!part.IsEmpty())
            CopyBitmapRows(bitmap, part, left, top);
    }
}

// Copies `area` (buffer pixels) from the bitmap laid out, repeated, from (left, top). Scaled,
// each bitmap pixel is repeated across the first device row of its logical row, and that row
// then down the others.
void Painter::CopyBitmapRows(const RgbaPixels& bitmap, const IntRect& area, int32 left, int32 top) {
    int32 firstColumn = wrap(int64(area.left) - left, bitmap.width);
    for (int32 y = area.top; y <= area.bottom; ++y) {
        const uint8* row =
            bitmap.bits + size_t(wrap(int64(y) - top, bitmap.height)) * size_t(bitmap.bytesPerRow);
        uint32* to = fTarget.Row(y * fScale) + area.left * fScale;
        int32 column = firstColumn;
        for (int32 remaining = area.Width(); remaining > 0;) {
            int32 run = std::min(remaining, bitmap.width - column);
            const uint8* from = row + size_t(column) * 4;
            if (fScale == 1) {
                for (int32 i = 0; i < run; ++i)
                    *to++ = pixel_of_rgba(from + size_t(i) * 4);
            } else {
                for (int32 i = 0; i < run; ++i, to += fScale)
                    std::fill_n(to, fScale, pixel_of_rgba(from + size_t(i) * 4));
            }
            remaining -= run;
            column = 0;
        }
    }
    if (fScale != 1)
        EnlargeRows(area);
}

// Copies the first device row of each logical row of `area` to the device rows under it.
void Painter::EnlargeRows(const IntRect& area) {
    const IntRect device = device_rect_of(area, fScale);
    for (int32 y = area.top; y <= area.bottom; ++y) {
        const uint32* first = fTarget.Row(y * fScale) + device.left;
        for (int32 below = 1; below < fScale; ++below)
            std::copy(first, first + device.Width(), fTarget.Row(y * fScale + below) + device.left);
    }
}

void Painter::DrawString(const char* utf8, BPoint baseline, rgb_color color, Font& font,
                         float size) {
    if (utf8 == nullptr || fClip.IsEmpty())
        return;
    // The pen and the baseline stand on logical pixels' edges, which are device pixels' edges.
    int32 penX = (clamped_pixel_of(baseline.x) + fOriginX) * fScale;
    int32 baselineY = (clamped_pixel_of(baseline.y) + fOriginY) * fScale;
    for (const PlacedGlyph& placed : font.Layout(utf8, size, fScale))
        BlendGlyph(*placed.glyph, penX + placed.penX, baselineY, color);
}

// In device pixels.
void Painter::BlendGlyph(const Glyph& glyph, int32 penX, int32 baselineY, rgb_color color) {
    IntRect box{penX + glyph.left, baselineY - glyph.top, penX + glyph.left + glyph.width - 1,
                baselineY - glyph.top + glyph.height - 1};
    if (box.IsEmpty() || box.Intersect(device_rect_of(fClip.Bounds(), fScale)).IsEmpty())
        return;
    for (const IntRect& clip : fClip) {
        IntRect part = box.Intersect(device_rect_of(clip, fScale));
        for (int32 y = part.top; y <= part.bottom; ++y) {
            const uint8* coverage = glyph.coverage.data() +
                                    size_t(y - box.top) * size_t(glyph.width) +
                                    size_t(part.left - box.left);
            uint32* row = fTarget.Row(y);
            for (int32 x = part.left; x <= part.right; ++x, ++coverage) {
                if (*coverage != 0)
                    row[x] = blend(row[x], color, *coverage);
            }
        }
    }
}

} // namespace platform
