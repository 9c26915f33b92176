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
    // Three cells fit each way, with grid lines between them and a frame around. At 32 pixels:
    // a 1-pixel frame, a 1-pixel margin, 1-pixel lines, 8-pixel cells. At 64, 128 and 256 each
    // of those is 2, 4 and 8 times as wide, so the picture stays sharp; at 48 the frame and the
    // margin are 2 pixels and the cells 12. At 16 the outer grid lines lie under the frame.
    struct Layout {
        int32 size, firstLine, pitch, lineWidth, frameWidth;
    };
    constexpr Layout kLayouts[] = {{16, 0, 5, 1, 1},  {32, 2, 9, 1, 1},   {48, 4, 13, 1, 2},
                                   {64, 4, 18, 2, 2}, {128, 8, 36, 4, 4}, {256, 16, 72, 8, 8}};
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
    const int32 first = layout->firstLine, line = layout->lineWidth;
    const int32 last = first + 3 * layout->pitch, end = last + line - 1;
    for (int32 at = first; at <= last; at += layout->pitch) {
        canvas.FillRect({at, first, at + line - 1, end}, kAppGrid);
        canvas.FillRect({first, at, end, at + line - 1}, kAppGrid);
    }
    const int32 cell = layout->pitch - line;
    for (auto [column, row] : Glider()) {
        int32 left = first + line + column * layout->pitch;
        int32 top = first + line + row * layout->pitch;
        canvas.FillRect({left, top, left + cell - 1, top + cell - 1}, kAppCell);
    }
    const int32 frame = layout->frameWidth;
    canvas.FillRect({0, 0, size - 1, frame - 1}, kAppFrame);
    canvas.FillRect({0, size - frame, size - 1, size - 1}, kAppFrame);
    canvas.FillRect({0, 0, frame - 1, size - 1}, kAppFrame);
    canvas.FillRect({size - frame, 0, size - 1, size - 1}, kAppFrame);
    return canvas.Pixels();
}

} // namespace generate
