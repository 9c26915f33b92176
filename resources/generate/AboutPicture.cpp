// SPDX-License-Identifier: MIT
#include "resources/generate/AboutPicture.h"

#include "resources/generate/Canvas.h"
#include "resources/generate/LifeCells.h"
#include "resources/generate/PixelFont.h"

namespace generate {

namespace {

constexpr int32 kWidth = 611, kHeight = 296;
constexpr int32 kPitch = 12;                        // one board cell, its grid line included
constexpr int32 kCentre = 23 * kPitch + kPitch / 2; // the middle of column 23, under the name
constexpr int32 kGridFadeTop = 16 * kPitch, kGridFadeBottom = 21 * kPitch;

constexpr rgb_color kPaper = {246, 246, 250, 255};
constexpr rgb_color kGridLine = {220, 222, 238, 255};
constexpr rgb_color kLiveCell = {115, 120, 184, 255};
constexpr rgb_color kHeading = {62, 66, 112, 255};
constexpr rgb_color kQuiet = {112, 116, 150, 255};

// `weight` parts of `to` and `total - weight` parts of `from`.
rgb_color Mix(rgb_color from, rgb_color to, int32 weight, int32 total) {
    auto channel = [&](uint8 a, uint8 b) {
        // Adding half the total rounds to the nearest value: red in the faintest glider, 1 part in
        // 18 from 246 to 115, is 238.7 and becomes 239 rather than 238.
        return uint8((int32(a) * (total - weight) + int32(b) * weight + total / 2) / total);
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue),
            255};
}

// The board's grid lines, fading into the paper below the name.
void DrawGrid(Canvas& canvas) {
    for (int32 y = 0; y < kHeight && y <= kGridFadeBottom; ++y) {
        // Rows down to 192 keep the full line colour; then each row goes a sixtieth nearer the
        // paper, so 222 is half-way and 252 is plain paper.
        int32 fade = y <= kGridFadeTop ? 0 : y - kGridFadeTop;
        rgb_color line = Mix(kGridLine, kPaper, fade, kGridFadeBottom - kGridFadeTop);
        if (y % kPitch == 0) {
            canvas.FillRect({0, y, kWidth - 1, y}, line);
            continue;
        }
        // The vertical lines are set one row at a time, since each row has its own fade.
        for (int32 x = 0; x < kWidth; x += kPitch)
            canvas.SetPixel(x, y, line);
    }
}

void DrawCell(Canvas& canvas, int32 column, int32 row, rgb_color color) {
    // A cell is 11 pixels square and leaves the grid lines around it uncovered: column 2 fills 25
    // to 35, between the lines at 24 and 36.
    int32 left = column * kPitch + 1, top = row * kPitch + 1;
    canvas.FillRect({left, top, left + kPitch - 2, top + kPitch - 2}, color);
}

void DrawCells(Canvas& canvas, const LifeCells& cells, int32 column, int32 row, rgb_color color) {
    for (auto [x, y] : cells)
        DrawCell(canvas, column + x, row + y, color);
}

// A glider and the generations it went through to get there, older ones fainter.
void DrawGliderTrail(Canvas& canvas, LifeCells glider, int32 column, int32 row) {
    constexpr int32 kGenerations = 6;
    for (int32 generation = 0; generation <= kGenerations; ++generation) {
        // Past generations take 1 to 6 parts in 18 of the live colour, so the oldest ones stay
        // below a third and the seventh, drawn last and in full, covers them where they overlap.
        rgb_color color = generation == kGenerations
                              ? kLiveCell
                              : Mix(kPaper, kLiveCell, generation + 1, 3 * kGenerations);
        DrawCells(canvas, glider, column, row, color);
        glider = NextGeneration(glider);
    }
}

void DrawName(Canvas& canvas) {
    constexpr const char* kName = "Moxcel";
    int32 firstColumn = kCentre / kPitch - PixelFont::Width(kName) / 2;
    PixelFont::ForEachInk(
        kName, [&](int32 x, int32 y) { DrawCell(canvas, firstColumn + x, 2 + y, kLiveCell); });
}

} // namespace

platform::PixelBuffer MakeAboutPicture() {
    Canvas canvas(kWidth, kHeight, kPaper);
    DrawGrid(canvas);
    DrawName(canvas);
    DrawGliderTrail(canvas, Glider(), 0, 11);
    // Mirroring turns the direction of travel as well, so this glider moves down and to the left,
    // towards the middle.
    DrawGliderTrail(canvas, Mirrored(Glider(), 2), 44, 11);

    canvas.DrawCentredText(kCentre, 128, "The Game of Life", 3, kHeading);
    canvas.DrawCentredText(kCentre, 176, "Version 1.0", 2, kQuiet);
    canvas.DrawText(24, 267, "by the Moxcel developers", 2, kQuiet);
    return canvas.Pixels();
}

} // namespace generate
