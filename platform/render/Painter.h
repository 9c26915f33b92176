// SPDX-License-Identifier: MIT
#pragma once

// Drawing into a PixelBuffer. Coordinates are a view's (floats, y down, rectangle edges
// included); an origin offset maps them to buffer pixels, and everything drawn is clipped to
// a region of buffer pixels. All drawing is B_OP_COPY: colours are written as they are and
// their alpha is ignored; only text is blended, by its anti-aliasing coverage.
//
// With a device scale above 1 the buffer holds device pixels (DeviceScale.h), scale times as
// many across and down, while the origin, the clip and every coordinate stay in logical
// pixels. Shapes are drawn in logical pixels and each one fills its scale x scale block
// (rectangles, lines, a bitmap's pixels); only text is drawn anew, by FreeType at scale times
// its size, at the pen positions its logical size gives. Whatever draws through a painter is
// so scaled without knowing it.
//
// A painter and its buffer belong to one thread at a time; the font is the only thing it
// shares, and Font guards itself.

#include "platform/render/Font.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Region.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/Rect.h"

namespace platform {

// A block of B_RGBA32 pixels owned by someone else: bytes R, G, B, A per pixel, rows top to
// bottom, `bytesPerRow` apart.
struct RgbaPixels {
    int32 width = 0;
    int32 height = 0;
    int32 bytesPerRow = 0;
    const uint8* bits = nullptr;
};

// Whether a bitmap repeats across the clip, down it, or both.
struct BitmapTiling {
    bool across = false;
    bool down = false;
};

class Painter {
public:
    // Origin (0, 0), clipped to the whole buffer.
    explicit Painter(PixelBuffer& target, int32 scale = 1);

    // The device scale of the buffer; setting it clips to the whole buffer again.
    void SetScale(int32 scale);
    int32 Scale() const { return fScale; }

    // The buffer pixel of view coordinate (0, 0). Keep it within a million pixels or so.
    void SetOrigin(int32 x, int32 y);
    int32 OriginX() const { return fOriginX; }
    int32 OriginY() const { return fOriginY; }
    // In buffer pixels (logical ones); what lies outside the buffer is dropped.
    void SetClip(const Region& clip);
    const Region& Clip() const { return fClip; }

    // Every clipped pixel.
    void FillClip(rgb_color color);
    // Each edge covers the pixel it names; a rectangle outside the clip costs a bounds check.
    void FillRect(const BRect& rect, rgb_color color);
    // One pixel wide, both ends included.
    void StrokeLine(BPoint from, BPoint to, rgb_color color);
    // The bitmap's top-left pixel at `where`; tiled across and/or down, it repeats from there
    // that way, both ways, over the whole clip.
    void DrawBitmap(const RgbaPixels& bitmap, BPoint where, BitmapTiling tiling = {});
    // Anti-aliased text, its baseline's left end at `baseline`, blended over what is there.
    void DrawString(const char* utf8, BPoint baseline, rgb_color color, Font& font, float size);

private:
    void UpdateReject();
    // The buffer's logical pixels: all of them at scale 1.
    IntRect LogicalBounds() const;
    IntRect ToBuffer(const BRect& rect) const;
    void FillPixels(const IntRect& area, uint32 pixel);
    void FillDevicePixels(const IntRect& area, uint32 pixel);
    void PlotLinePixel(int32 x, int32 y, uint32 pixel);
    void StrokeSlantedLine(int32 x0, int32 y0, int32 x1, int32 y1, uint32 pixel);
    void CopyBitmapRows(const RgbaPixels& bitmap, const IntRect& area, int32 left, int32 top);
    void EnlargeRows(const IntRect& area);
    void BlendGlyph(const Glyph& glyph, int32 penX, int32 baselineY, rgb_color color);

    PixelBuffer& fTarget;
    int32 fScale;
    Region fClip;
    int32 fOriginX = 0;
    int32 fOriginY = 0;
    BRect fReject; // FillRect's quick test: a rectangle outside this one draws nothing
};

} // namespace platform
