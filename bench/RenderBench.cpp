// SPDX-License-Identifier: MIT
// The renderer's costs on the board view's work: one FillRect per live cell on every draw,
// most of them outside the update area; a batch of grid lines; text; update regions; the
// board view, a label and a whole window's present at device scales 1 to 3.

#include "platform/render/Painter.h"
#include "platform/server/sdl/PresentBuffer.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

using platform::IntRect;
using platform::Painter;
using platform::PixelBuffer;
using platform::Region;

constexpr rgb_color kCell = {115, 120, 184, 255};
constexpr int32 kZoom = 15;
constexpr IntRect kClip = {0, 0, 299, 299}; // 20 x 20 cells

// The 14 x 14 pixels of the cell (x, y) with grid lines.
BRect cell_rect(int32 x, int32 y) {
    float left = float(x * kZoom), top = float(y * kZoom);
    return BRect(left + 1, top + 1, left + kZoom - 1, top + kZoom - 1);
}

// `count` cells, all outside the clip or all inside it (repeating there).
std::vector<BRect> cells(int32 count, bool inside) {
    std::vector<BRect> rects;
    rects.reserve(size_t(count));
    for (int32 i = 0; i < count; ++i) {
        if (inside)
            rects.push_back(cell_rect(i % 20, (i / 20) % 20));
        else
            rects.push_back(cell_rect(20 + i % 1000, i / 1000 - 500));
    }
    return rects;
}

void fill_cells(benchmark::State& state, bool inside) {
    const std::vector<BRect> rects = cells(int32(state.range(0)), inside);
    PixelBuffer buffer(600, 600);
    Painter painter(buffer);
    painter.SetClip(Region(kClip));
    for (auto _ : state) {
        for (const BRect& rect : rects)
            painter.FillRect(rect, kCell);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64(state.iterations()) * state.range(0));
}

void BM_FillRectOutsideClip(benchmark::State& state) {
    fill_cells(state, false);
}
BENCHMARK(BM_FillRectOutsideClip)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_FillRectInsideClip(benchmark::State& state) {
    fill_cells(state, true);
}
BENCHMARK(BM_FillRectInsideClip)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The grid of a full 586 x 586 board view at zoom 15: 40 lines each way.
void BM_GridLines(benchmark::State& state) {
    PixelBuffer buffer(586, 586);
    Painter painter(buffer);
    const rgb_color grid = {100, 100, 100, 0};
    for (auto _ : state) {
        for (float at = 0; at <= 585; at += kZoom) {
            painter.StrokeLine(BPoint(at, 0), BPoint(at, 585), grid);
            painter.StrokeLine(BPoint(0, at), BPoint(585, at), grid);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64(state.iterations()) * 80);
}
BENCHMARK(BM_GridLines)->Unit(benchmark::kMicrosecond);

// A control's label, its glyphs already cached.
void BM_DrawString(benchmark::State& state) {
    platform::Font* font = platform::Font::Default();
    if (font == nullptr) {
        state.SkipWithError("no font");
        return;
    }
    PixelBuffer buffer(300, 40, 0xD8D8D8);
    Painter painter(buffer);
    for (auto _ : state) {
        painter.DrawString("Moxcel Controls", BPoint(4, 24), {0, 0, 0, 255}, *font, 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawString)->Unit(benchmark::kMicrosecond);

// A whole board view at a device scale (the argument): its background, the grid lines at zoom
// 15 and 400 cells, into a buffer that many times larger across and down, as a window's
// surface is.
void BM_BoardViewAtScale(benchmark::State& state) {
    const int32 scale = int32(state.range(0));
    PixelBuffer buffer(586 * scale, 586 * scale);
    Painter painter(buffer, scale);
    const std::vector<BRect> rects = cells(400, true);
    const rgb_color background = {170, 170, 170, 255}, grid = {100, 100, 100, 255};
    for (auto _ : state) {
        painter.FillClip(background);
        for (float at = 0; at <= 585; at += kZoom) {
            painter.StrokeLine(BPoint(at, 0), BPoint(at, 585), grid);
            painter.StrokeLine(BPoint(0, at), BPoint(585, at), grid);
        }
        for (const BRect& rect : rects)
            painter.FillRect(rect, kCell);
        benchmark::ClobberMemory();
    }
    state.counters["device_pixels"] = double(buffer.Width()) * double(buffer.Height());
}
BENCHMARK(BM_BoardViewAtScale)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A control's label at a device scale (the argument), its glyphs already cached.
void BM_DrawStringAtScale(benchmark::State& state) {
    platform::Font* font = platform::Font::Default();
    if (font == nullptr) {
        state.SkipWithError("no font");
        return;
    }
    const int32 scale = int32(state.range(0));
    PixelBuffer buffer(300 * scale, 40 * scale, 0xD8D8D8);
    Painter painter(buffer, scale);
    for (auto _ : state) {
        painter.DrawString("Moxcel Controls", BPoint(4, 24), {0, 0, 0, 255}, *font, 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawStringAtScale)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Putting a whole board window (601 x 601 logical pixels) on the screen at a device scale (the
// argument), as the SDL backend does for each frame: the window thread's copy into the
// server's buffer, then the display thread's copy out of it into the window's surface. The X
// server's own transfer is not in it.
void BM_PresentBoardWindowAtScale(benchmark::State& state) {
    const int32 side = 601 * int32(state.range(0));
    const PixelBuffer surface(side, side, 0xAAAAAA);
    platform::PresentBuffer server(side, side, 0xFFFFFF);
    PixelBuffer screen(side, side);
    for (auto _ : state) {
        server.Copy(surface, surface.Bounds());
        server.Take(false, [&](const PixelBuffer& pixels, const std::vector<IntRect>& areas) {
            for (const IntRect& area : areas)
                screen.CopyFrom(pixels, area, area.left, area.top);
        });
        benchmark::ClobberMemory();
    }
    state.counters["device_pixels"] = double(side) * double(side);
}
BENCHMARK(BM_PresentBoardWindowAtScale)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A drag invalidating cell after cell (each overlapping its neighbour, as without grid lines)
// before the window thread takes the update.
void BM_RegionIncludeCells(benchmark::State& state) {
    for (auto _ : state) {
        Region pending;
        for (int32 i = 0; i < state.range(0); ++i) {
            float x = float(i % 40 * kZoom), y = float(i / 40 * kZoom);
            pending.Include(IntRect{int32(x), int32(y), int32(x) + kZoom, int32(y) + kZoom});
        }
        benchmark::DoNotOptimize(pending.Rects().data());
    }
    state.SetItemsProcessed(int64(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RegionIncludeCells)->Arg(100)->Arg(1600)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
