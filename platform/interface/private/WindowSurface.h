// SPDX-License-Identifier: MIT
#pragma once

// A window's back buffer: the native window's pixels, the thin frame the platform draws
// around undecorated windows, and what has changed since it was last handed to the display.
//
// Its geometry (the size, the border, the content, what changed) is in logical pixels; its
// pixels are the screen's device pixels, scale times as many across and down (DeviceScale.h),
// which is what the display server is handed.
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

    // The device scale, set before the first Resize(); a change empties the buffer.
    void SetScale(int32 scale);
    int32 Scale() const { return fScale; }
    // Sizes the buffer for a content area of width x height pixels, keeping what stays and
    // repainting the frame.
    void Resize(int32 width, int32 height);

    PixelBuffer& Pixels() { return fPixels; }
    const PixelBuffer& Pixels() const { return fPixels; }
    int32 Border() const { return fBorder; }
    // The content area, in the buffer's (logical) pixels.
    IntRect Content() const;

    void MarkDirty(const IntRect& area) { fDirty = fDirty.Union(area.Intersect(Bounds())); }
    void MarkAllDirty() { fDirty = Bounds(); }
    bool IsDirty() const { return !fDirty.IsEmpty(); }
    // Hands the changed pixels to the display server, which copies them, and forgets them.
    void Present(DisplayServer& server, NativeWindowId window);

private:
    // The whole surface, in logical pixels.
    IntRect Bounds() const;
    void PaintBorder();

    const int32 fBorder;
    int32 fScale = 1;
    PixelBuffer fPixels;
    IntRect fDirty;
};

} // namespace platform
