// SPDX-License-Identifier: MIT
#include "resources/generate/Canvas.h"

#include "resources/generate/PixelFont.h"

namespace generate {

Canvas::Canvas(int32 width, int32 height, rgb_color background)
    : fPixels(width, height, platform::pack_color(background)) {}

void Canvas::FillRect(platform::IntRect area, rgb_color color) {
    platform::IntRect clipped = area.Intersect(fPixels.Bounds());
    uint32 pixel = platform::pack_color(color);
    for (int32 y = clipped.top; y <= clipped.bottom; ++y) {
        for (int32 x = clipped.left; x <= clipped.right; ++x)
            fPixels.SetPixel(x, y, pixel);
    }
}

void Canvas::SetPixel(int32 x, int32 y, rgb_color color) {
    FillRect({x, y, x, y}, color);
}

void Canvas::DrawText(int32 x, int32 y, std::string_view text, int32 scale, rgb_color color) {
    PixelFont::ForEachInk(text, [&](int32 column, int32 row) {
        int32 left = x + column * scale, top = y + row * scale;
        // Both edges are included, hence the less one: at scale 3 a font pixel at 10 fills 10 to
        // 12.
        FillRect({left, top, left + scale - 1, top + scale - 1}, color);
    });
}

void Canvas::DrawCentredText(int32 centre, int32 y, std::string_view text, int32 scale,
                             rgb_color color) {
    // The width is scaled before it is halved: 5 font pixels at scale 3 move the text left by 15 /
    // 2 = 7.
    DrawText(centre - PixelFont::Width(text) * scale / 2, y, text, scale, color);
}

} // namespace generate
