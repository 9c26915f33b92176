// SPDX-License-Identifier: MIT
#pragma once

// A native window's pixels as last presented, and the parts not yet on the screen.
//
// Threads: window threads copy into it (Present); the display thread drains it onto the window's
// surface. Both sides hold its mutex only while they copy.

#include "platform/render/PixelBuffer.h"

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class PresentBuffer {
public:
    PresentBuffer(int32 width, int32 height, uint32 fill);
    PresentBuffer(const PresentBuffer&) = delete;
    PresentBuffer& operator=(const PresentBuffer&) = delete;

    // Copies `area` of `pixels` in. True when nothing was waiting before, so the caller asks
    // the display thread for a flush; later copies join that flush.
    bool Copy(const PixelBuffer& pixels, const IntRect& area);
    // Keeps the pixels that stay inside; the whole window then needs drawing.
    void Resize(int32 width, int32 height);

    using Drain = std::function<void(const PixelBuffer& pixels, const std::vector<IntRect>&)>;
    // Hands the waiting areas (all of it when `everything`) to `drain` under the lock.
    void Take(bool everything, const Drain& drain);

private:
    // Beyond this many areas they are merged into one.
    static constexpr size_t kMaxAreas = 32;

    std::mutex fLock;
    PixelBuffer fPixels;
    uint32 fFill;
    std::vector<IntRect> fDirty;
};

} // namespace platform
