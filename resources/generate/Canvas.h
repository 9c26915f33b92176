// SPDX-License-Identifier: MIT
#pragma once

// The generator's drawing surface: filled rectangles and pixel-font text, in whole pixels.

#include "platform/render/PixelBuffer.h"
#include "platform/values/GraphicsDefs.h"

#include <string_view>

namespace generate {

class Canvas {
public:
    Canvas(int32 width, int32 height, rgb_color background);

    // Fills the rectangle, both edges included; whatever falls outside the canvas is skipped.
    void FillRect(platform::IntRect area, rgb_color color);
    void SetPixel(int32 x, int32 y, rgb_color color);

    // Draws the text with its top-left corner at (x, y), each font pixel `scale` pixels wide.
    void DrawText(int32 x, int32 y, std::string_view text, int32 scale, rgb_color color);
    // Draws the text centred on the column `centre`.
    void DrawCentredText(int32 centre, int32 y, std::string_view text, int32 scale,
                         rgb_color color);

    int32 Width() const { return fPixels.Width(); }
    int32 Height() const { return fPixels.Height(); }
    const platform::PixelBuffer& Pixels() const { return fPixels; }

private:
    platform::PixelBuffer fPixels;
};

} // namespace generate
