// SPDX-License-Identifier: MIT
#pragma once

// A set of whole pixels, kept as a short list of disjoint rectangles. Used for a window's
// pending update area (many invalidations coalesce into one region) and for clipping.
// A region is a plain value: it belongs to whoever holds it and is not synchronised.

#include "platform/render/PixelBuffer.h"

#include <vector>

namespace platform {

class Region {
public:
    Region() = default;
    explicit Region(const IntRect& rect) { Include(rect); }

    void Include(const IntRect& rect);
    void Include(const Region& other);
    void Exclude(const IntRect& rect);
    void Exclude(const Region& other);
    void IntersectWith(const IntRect& rect);
    void IntersectWith(const Region& other);
    void OffsetBy(int32 dx, int32 dy);
    void MakeEmpty();

    bool IsEmpty() const { return fRects.empty(); }
    bool Contains(int32 x, int32 y) const;
    bool Intersects(const IntRect& rect) const;
    // The smallest rectangle holding every pixel; empty for an empty region.
    IntRect Bounds() const { return fBounds; }
    int64 Area() const;

    // The disjoint rectangles, none empty, in no particular order.
    const std::vector<IntRect>& Rects() const { return fRects; }
    std::vector<IntRect>::const_iterator begin() const { return fRects.begin(); }
    std::vector<IntRect>::const_iterator end() const { return fRects.end(); }

    // Same pixels, however they are cut into rectangles.
    bool operator==(const Region& other) const;

private:
    void AddDisjoint(IntRect rect);
    void UpdateBounds();

    std::vector<IntRect> fRects;
    IntRect fBounds;
};

} // namespace platform
