// SPDX-License-Identifier: MIT
#include "resources/generate/IconPictures.h"

#include "resources/generate/Canvas.h"
#include "resources/generate/LifeCells.h"

#include <cstdio>
#include <cstdlib>

namespace generate {

namespace {

constexpr rgb_color kChooserGrid = {176, 176, 176, 255};
constexpr rgb_color kChooserCell = {115, 120, 184, 255};

constexpr rgb_color kAppPaper = {240, 241, 248, 255};
constexpr rgb_color kAppGrid = {208, 210, 230, 255};
constexpr rgb_color kAppCell = {88, 94, 168, 255};
constexpr rgb_color kAppFrame = {62, 66, 112, 255};

// Grid lines every `pitch` pixels from `first` on, each one pixel wide, across the canvas.
void DrawGridLines(Canvas& canvas, int32 first, int32 pitch, rgb_color color) {
    for (int32 at = first; at < canvas.Width(); at += pitch) {
        canvas.FillRect({at, 0, at, canvas.Height() - 1}, color);
        canvas.FillRect({0, at, canvas.Width() - 1, at}, color);
    }
}

} // namespace

platform::PixelBuffer MakeChooserIcon(rgb_color background) {
    constexpr int32 kSize = 32, kFirstLine = 3, kPitch = 5;
    Canvas canvas(kSize, kSize, background);
    DrawGridLines(canvas, kFirstLine, kPitch, kChooserGrid);
    // The three middle squares each way start at 9, 14 and 19; the centre one stays empty.
    for (int32 top = 9; top <= 19; top += kPitch) {
        for (int32 left = 9; left <= 19; left += kPitch) {
            if (left != 14 || top != 14)
                canvas.FillRect({left, top, left + kPitch - 2, top + kPitch - 2}, kChooserCell);
        }
    }
    return canvas.Pixels();
}

platform::PixelBuffer MakeAppIcon(int32 size) {
    // Three cells fit each way: at 32 pixels a margin and 8-pixel cells, at 16 pixels 4-pixel
    // cells whose outer grid lines lie under the frame.
    struct Layout {
        int32 size, firstLine, pitch;
    };
    constexpr Layout kLayouts[] = {{32, 2, 9}, {16, 0, 5}};
    const Layout* layout = nullptr;
    for (const Layout& candidate : kLayouts) {
        if (candidate.size == size)
            layout = &candidate;
    }
    if (layout == nullptr) {
        std::fprintf(stderr, "moxcel_make_resources: no application icon of %d pixels\n",
                     int(size));
        std::exit(1);
    }

    Canvas canvas(size, size, kAppPaper);
    int32 lastLine = layout->firstLine + 3 * layout->pitch;
    for (int32 at = layout->firstLine; at <= lastLine; at += layout->pitch) {
        canvas.FillRect({at, layout->firstLine, at, lastLine}, kAppGrid);
        canvas.FillRect({layout->firstLine, at, lastLine, at}, kAppGrid);
    }
    for (auto [column, row] : Glider()) {
        int32 left = layout->firstLine + 1 + column * layout->pitch;
        int32 top = layout->firstLine + 1 + row * layout->pitch;
        canvas.FillRect({left, top, left + layout->pitch - 2, top + layout->pitch - 2}, kAppCell);
    }
    for (int32 edge : {0, size - 1}) {
        canvas.FillRect({edge, 0, edge, size - 1}, kAppFrame);
        canvas.FillRect({0, edge, size - 1, edge}, kAppFrame);
    }
    return canvas.Pixels();
}

} // namespace generate
