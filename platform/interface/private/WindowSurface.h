// SPDX-License-Identifier: MIT
#pragma once

// A window's back buffer: the native window's pixels, the thin frame the platform draws
// around undecorated windows, and what has changed since it was last handed to the display.
//
// Belongs to whichever thread holds the window's lock.

#include "platform/render/PixelBuffer.h"
#include "platform/server/DisplayServer.h"

namespace platform {

class WindowSurface {
public:
    // The frame around undecorated windows, in pixels.
    static constexpr int32 B_WINDOW_BORDER_WIDTH = 3;

    explicit WindowSurface(int32 border) : fBorder(border) {}

    // Sizes the buffer for a content area of width x height pixels, keeping what stays and
    // repainting the frame.
    void Resize(int32 width, int32 height);

    PixelBuffer& Pixels() { return fPixels; }
    const PixelBuffer& Pixels() const { return fPixels; }
    int32 Border() const { return fBorder; }
    // The content area, in the buffer's pixels.
    IntRect Content() const;

    void MarkDirty(const IntRect& area) { fDirty = fDirty.Union(area.Intersect(fPixels.Bounds())); }
    void MarkAllDirty() { fDirty = fPixels.Bounds(); }
    bool IsDirty() const { return !fDirty.IsEmpty(); }
    // Hands the changed pixels to the display server, which copies them, and forgets them.
    void Present(DisplayServer& server, NativeWindowId window);

private:
    void PaintBorder();

    const int32 fBorder;
    PixelBuffer fPixels;
    IntRect fDirty;
};

} // namespace platform
