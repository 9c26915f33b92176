// SPDX-License-Identifier: MIT
#include "platform/interface/private/WindowSurface.h"

#include <algorithm>

namespace platform {

namespace {

// A quiet frame: a dark outer line, the panel grey, and a softer inner line.
constexpr rgb_color kBorderColors[] = {
    {112, 112, 112, 255}, {216, 216, 216, 255}, {152, 152, 152, 255}};
constexpr uint32 kUnpaintedContent = 0x00ffffff;

void fill(PixelBuffer& pixels, const IntRect& area, uint32 pixel) {
    IntRect clipped = area.Intersect(pixels.Bounds());
    for (int32 y = clipped.top; y <= clipped.bottom; ++y)
        std::fill(pixels.Row(y) + clipped.left, pixels.Row(y) + clipped.right + 1, pixel);
}

} // namespace

void WindowSurface::Resize(int32 width, int32 height) {
    IntRect oldContent = Content();
    PixelBuffer resized(width + 2 * fBorder, height + 2 * fBorder, kUnpaintedContent);
    resized.CopyFrom(fPixels, oldContent, fBorder, fBorder);
    fPixels = std::move(resized);
    PaintBorder();
    MarkAllDirty();
}

IntRect WindowSurface::Content() const {
    if (fPixels.Width() == 0)
        return {};
    return {fBorder, fBorder, fPixels.Width() - 1 - fBorder, fPixels.Height() - 1 - fBorder};
}

void WindowSurface::PaintBorder() {
    IntRect ring = fPixels.Bounds();
    for (int32 i = 0; i < fBorder; ++i) {
        uint32 pixel = pack_color(kBorderColors[i % 3]);
        fill(fPixels, {ring.left, ring.top, ring.right, ring.top}, pixel);
        fill(fPixels, {ring.left, ring.bottom, ring.right, ring.bottom}, pixel);
        fill(fPixels, {ring.left, ring.top, ring.left, ring.bottom}, pixel);
        fill(fPixels, {ring.right, ring.top, ring.right, ring.bottom}, pixel);
        ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    }
}

void WindowSurface::Present(DisplayServer& server, NativeWindowId window) {
    if (fDirty.IsEmpty())
        return;
    server.Present(window, fPixels, fDirty);
    fDirty = {};
}

} // namespace platform
