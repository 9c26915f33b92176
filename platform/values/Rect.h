// SPDX-License-Identifier: MIT
#pragma once

// A rectangle whose four edges are all included: (0, 0, 15, 15) covers 16 x 16 pixels.
//
// Pixels: a coordinate names the pixel whose centre it is, so a whole coordinate c is pixel c,
// and a fractional one goes to the nearest pixel, half-way values rounding up (361.5 is 362).

#include "platform/support/SupportDefs.h"
#include "platform/values/Point.h"

#include <cmath>

// The pixel that a coordinate names.
inline int32 pixel_of(float coordinate) {
    return int32(std::floor(coordinate + 0.5f));
}

class BRect {
public:
    float left;
    float top;
    float right;
    float bottom;

    // The default rectangle is invalid: (0, 0, -1, -1).
    constexpr BRect() : left(0.0f), top(0.0f), right(-1.0f), bottom(-1.0f) {}
    constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

    constexpr void Set(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    constexpr bool IsValid() const { return left <= right && top <= bottom; }
    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    int32 IntegerWidth() const { return int32(std::ceil(right - left)); }
    int32 IntegerHeight() const { return int32(std::ceil(bottom - top)); }

    constexpr BPoint LeftTop() const { return {left, top}; }
    constexpr BPoint RightBottom() const { return {right, bottom}; }
    constexpr BPoint LeftBottom() const { return {left, bottom}; }
    constexpr BPoint RightTop() const { return {right, top}; }

    constexpr bool Contains(BPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr bool Contains(const BRect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    constexpr bool Intersects(const BRect& r) const {
        return IsValid() && r.IsValid() && r.left <= right && r.right >= left && r.top <= bottom &&
               r.bottom >= top;
    }

    // Intersection; invalid when the two do not meet.
    constexpr BRect operator&(const BRect& r) const {
        return {left > r.left ? left : r.left, top > r.top ? top : r.top,
                right < r.right ? right : r.right, bottom < r.bottom ? bottom : r.bottom};
    }
    // The smallest rectangle holding both.
    constexpr BRect operator|(const BRect& r) const {
        return {left < r.left ? left : r.left, top < r.top ? top : r.top,
                right > r.right ? right : r.right, bottom > r.bottom ? bottom : r.bottom};
    }
    constexpr bool operator==(const BRect& other) const = default;

    constexpr void OffsetBy(float dx, float dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void OffsetBy(BPoint d) { OffsetBy(d.x, d.y); }
    constexpr void OffsetTo(float x, float y) { OffsetBy(x - left, y - top); }
    constexpr void OffsetTo(BPoint p) { OffsetTo(p.x, p.y); }
    constexpr void InsetBy(float dx, float dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    constexpr BRect OffsetByCopy(float dx, float dy) const {
        BRect copy = *this;
        copy.OffsetBy(dx, dy);
        return copy;
    }
    constexpr BRect OffsetToCopy(BPoint p) const {
        BRect copy = *this;
        copy.OffsetTo(p);
        return copy;
    }
    constexpr BRect InsetByCopy(float dx, float dy) const {
        BRect copy = *this;
        copy.InsetBy(dx, dy);
        return copy;
    }

    // Writes one line naming the four edges to standard output, through the platform's line
    // writer: it never waits for the output.
    void PrintToStream() const;
};
