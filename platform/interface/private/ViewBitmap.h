// SPDX-License-Identifier: MIT
#pragma once

// What a view keeps for drawing: its own copy of its view bitmap, and the lines of an open
// line array. Both belong to the view, and so to whoever holds its window's lock.

#include "platform/render/Painter.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/Point.h"

#include <vector>

class BBitmap;

namespace platform {

struct ViewBitmap {
    // `options` as BView::SetViewBitmap takes them: B_TILE_BITMAP_X, B_TILE_BITMAP_Y.
    ViewBitmap(const BBitmap& bitmap, uint32 options);
    RgbaPixels Pixels() const { return {width, height, width * 4, bytes.data()}; }

    int32 width;
    int32 height;
    std::vector<uint8> bytes;
    BitmapTiling tiling;
};

struct LineArray {
    struct Line {
        BPoint start;
        BPoint end;
        rgb_color color;
    };
    std::vector<Line> lines;
};

} // namespace platform
