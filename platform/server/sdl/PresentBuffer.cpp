// SPDX-License-Identifier: MIT
#include "platform/server/sdl/PresentBuffer.h"

namespace platform {

PresentBuffer::PresentBuffer(int32 width, int32 height, uint32 fill)
    : fPixels(width, height, fill), fFill(fill) {}

bool PresentBuffer::Copy(const PixelBuffer& pixels, const IntRect& area) {
    std::lock_guard lock(fLock);
    IntRect clipped = area.Intersect(fPixels.Bounds()).Intersect(pixels.Bounds());
    if (clipped.IsEmpty())
        return false;
    fPixels.CopyFrom(pixels, clipped, clipped.left, clipped.top);
    bool first = fDirty.empty();
    fDirty.push_back(clipped);
    if (fDirty.size() > kMaxAreas) {
        IntRect all;
        for (const IntRect& dirty : fDirty)
            all = all.Union(dirty);
        fDirty.assign(1, all);
    }
    return first;
}

void PresentBuffer::Resize(int32 width, int32 height) {
    std::lock_guard lock(fLock);
    fPixels.Resize(width, height, fFill);
    fDirty.assign(1, fPixels.Bounds());
}

void PresentBuffer::Take(bool everything, const Drain& drain) {
    std::lock_guard lock(fLock);
    if (everything)
        fDirty.assign(1, fPixels.Bounds());
    if (!fDirty.empty())
        drain(fPixels, fDirty);
    fDirty.clear();
}

} // namespace platform
