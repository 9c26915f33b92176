// SPDX-License-Identifier: MIT
#include "platform/render/Region.h"

namespace platform {

namespace {

bool meet(const IntRect& a, const IntRect& b) {
    return !a.Intersect(b).IsEmpty();
}

// Appends to `out` the parts of `a` outside `b`: at most a band above, one below, and the two
// sides between them.
void subtract(const IntRect& a, const IntRect& b, std::vector<IntRect>& out) {
    IntRect common = a.Intersect(b);
    if (common.IsEmpty()) {
        out.push_back(a);
        return;
    }
    if (a.top < common.top)
        out.push_back({a.left, a.top, a.right, common.top - 1});
    if (common.bottom < a.bottom)
        out.push_back({a.left, common.bottom + 1, a.right, a.bottom});
    if (a.left < common.left)
        out.push_back({a.left, common.top, common.left - 1, common.bottom});
    if (common.right < a.right)
        out.push_back({common.right + 1, common.top, a.right, common.bottom});
}

// Two disjoint rectangles whose union is a rectangle: they share a whole edge.
bool mergeable(const IntRect& a, const IntRect& b) {
    if (a.top == b.top && a.bottom == b.bottom)
        return a.right + 1 == b.left || b.right + 1 == a.left;
    if (a.left == b.left && a.right == b.right)
        return a.bottom + 1 == b.top || b.bottom + 1 == a.top;
    return false;
}

} // namespace

void Region::Include(const IntRect& rect) {
    if (rect.IsEmpty())
        return;
    if (!meet(rect, fBounds)) {
        AddDisjoint(rect);
        return;
    }
    // Rectangles the new one covers go; the new one is cut around the rest.
    std::erase_if(fRects, [&](const IntRect& r) { return rect.Intersect(r) == r; });
    std::vector<IntRect> pieces{rect}, cut;
    for (const IntRect& r : fRects) {
        if (!meet(r, rect))
            continue;
        cut.clear();
        for (const IntRect& piece : pieces)
            subtract(piece, r, cut);
        pieces.swap(cut);
        if (pieces.empty())
            break;
    }
    for (const IntRect& piece : pieces)
        AddDisjoint(piece);
    UpdateBounds();
}

void Region::Include(const Region& other) {
    if (&other == this)
        return;
    for (const IntRect& r : other.fRects)
        Include(r);
}

void Region::Exclude(const IntRect& rect) {
    if (!meet(rect, fBounds))
        return;
    std::vector<IntRect> kept;
    kept.reserve(fRects.size() + 4);
    for (const IntRect& r : fRects)
        subtract(r, rect, kept);
    fRects.swap(kept);
    UpdateBounds();
}

void Region::Exclude(const Region& other) {
    if (&other == this) {
        MakeEmpty();
        return;
    }
    for (const IntRect& r : other.fRects)
        Exclude(r);
}

void Region::IntersectWith(const IntRect& rect) {
    std::vector<IntRect> kept;
    for (const IntRect& r : fRects) {
        IntRect common = r.Intersect(rect);
        if (!common.IsEmpty())
            kept.push_back(common);
    }
    fRects.swap(kept);
    UpdateBounds();
}

void Region::IntersectWith(const Region& other) {
    // Both lists are disjoint, so the pairwise intersections are too.
    std::vector<IntRect> kept;
    for (const IntRect& r : fRects) {
        for (const IntRect& o : other.fRects) {
            IntRect common = r.Intersect(o);
            if (!common.IsEmpty())
                kept.push_back(common);
        }
    }
    fRects.swap(kept);
    UpdateBounds();
}

void Region::OffsetBy(int32 dx, int32 dy) {
    for (IntRect& r : fRects)
        r = r.Offset(dx, dy);
    if (!fBounds.IsEmpty())
        fBounds = fBounds.Offset(dx, dy);
}

void Region::MakeEmpty() {
    fRects.clear();
    fBounds = {};
}

bool Region::Contains(int32 x, int32 y) const {
    if (!fBounds.Contains(x, y))
        return false;
    for (const IntRect& r : fRects) {
        if (r.Contains(x, y))
            return true;
    }
    return false;
}

bool Region::Intersects(const IntRect& rect) const {
    if (!meet(rect, fBounds))
        return false;
    for (const IntRect& r : fRects) {
        if (meet(r, rect))
            return true;
    }
    return false;
}

int64 Region::Area() const {
    int64 area = 0;
    for (const IntRect& r : fRects)
        area += int64(r.Width()) * r.Height();
    return area;
}

bool Region::operator==(const Region& other) const {
    if (fBounds != other.fBounds || Area() != other.Area())
        return false;
    // Equal areas, so one inside the other means the same set.
    Region outside = *this;
    outside.Exclude(other);
    return outside.IsEmpty();
}

// Adds a rectangle that meets none already here, joined with any neighbour it completes.
void Region::AddDisjoint(IntRect rect) {
    for (size_t i = 0; i < fRects.size();) {
        if (!mergeable(fRects[i], rect)) {
            ++i;
            continue;
        }
        rect = rect.Union(fRects[i]);
        fRects[i] = fRects.back();
        fRects.pop_back();
        i = 0; // the larger rectangle may now complete another neighbour
    }
    fRects.push_back(rect);
    fBounds = fBounds.Union(rect);
}

void Region::UpdateBounds() {
    fBounds = {};
    for (const IntRect& r : fRects)
        fBounds = fBounds.Union(r);
}

} // namespace platform
