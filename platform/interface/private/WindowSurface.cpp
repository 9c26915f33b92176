// SPDX-License-Identifier: MIT
#include "platform/interface/private/WindowSurface.h"

#include "platform/render/DeviceScale.h"

#include <algorithm>

namespace platform {

namespace {

// A quiet frame: a dark outer line, the panel grey, and a softer inner line.
constexpr rgb_color kBorderColors[] = {
    {112, 112, 112, 255}, {216, 216, 216, 255}, {152, 152, 152, 255}};
constexpr uint32 kUnpaintedContent = 0x00ffffff;

void fill(PixelBuffer& pixels, const IntRect& area, uint32 pixel) {
    IntRect clipped = area.Intersect(pixels.Bounds());
    // Edges are inclusive, while std::fill stops before its end, hence the 1.
    for (int32 y = clipped.top; y <= clipped.bottom; ++y)
        std::fill(pixels.Row(y) + clipped.left, pixels.Row(y) + clipped.right + 1, pixel);
}

} // namespace

void WindowSurface::SetScale(int32 scale) {
    scale = std::max(scale, 1);
    if (scale == fScale)
        return;
    fScale = scale;
    fPixels = PixelBuffer();
    fDirty = {};
}

void WindowSurface::Resize(int32 width, int32 height) {
    IntRect oldContent = device_rect_of(Content(), fScale);
    PixelBuffer resized((width + 2 * fBorder) * fScale, (height + 2 * fBorder) * fScale,
                        kUnpaintedContent);
    resized.CopyFrom(fPixels, oldContent, fBorder * fScale, fBorder * fScale);
    fPixels = std::move(resized);
    PaintBorder();
    MarkAllDirty();
}

IntRect WindowSurface::Bounds() const {
    return {0, 0, fPixels.Width() / fScale - 1, fPixels.Height() / fScale - 1};
}

IntRect WindowSurface::Content() const {
    if (fPixels.Width() == 0)
        return {};
    IntRect bounds = Bounds();
    return {fBorder, fBorder, bounds.right - fBorder, bounds.bottom - fBorder};
}

void WindowSurface::PaintBorder() {
    IntRect ring = Bounds();
    for (int32 i = 0; i < fBorder; ++i) {
        uint32 pixel = pack_color(kBorderColors[i % 3]);
        for (const IntRect& side : {IntRect{ring.left, ring.top, ring.right, ring.top},
                                    IntRect{ring.left, ring.bottom, ring.right, ring.bottom},
                                    IntRect{ring.left, ring.top, ring.left, ring.bottom},
                                    IntRect{ring.right, ring.top, ring.right, ring.bottom}})
            fill(fPixels, device_rect_of(side, fScale), pixel);
        ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    }
}

void WindowSurface::Present(DisplayServer& server, NativeWindowId window) {
    if (fDirty.IsEmpty())
        return;
    server.Present(window, fPixels, device_rect_of(fDirty, fScale));
    fDirty = {};
}

} // namespace platform
