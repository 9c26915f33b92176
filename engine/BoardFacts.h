// SPDX-License-Identifier: MIT
#pragma once

// The board's shape as the whole system knows it: the square between its edge lines, the keys
// of its rows, and the scales at which the board view can show it. Constants and small pure
// functions of the standard library only, so that the engine, the pattern readers (built alone
// for fuzzing), the view and the control panel share one copy of them.

#include <array>
#include <cstddef>
#include <cstdint>

// The edge lines x = 0, y = 0, x = 10000 and y = 10000: the generation counts no neighbour
// across them, and placed patterns stay between them.
inline constexpr std::int32_t kBoardFirstLine = 0;
inline constexpr std::int32_t kBoardLastLine = 10000;
// The cells along a side of the square, edge lines included.
inline constexpr std::int32_t kBoardCellsOnASide = kBoardLastLine - kBoardFirstLine + 1;
// The line half-way between the edges, where the FILE argument's pattern is centred.
inline constexpr std::int32_t kBoardMiddleLine = (kBoardFirstLine + kBoardLastLine) / 2;
// A point's key is y * kBoardRowKeys + x. It equals the last line, not the cells on a side, so
// (10000, y) and (0, y + 1) share a key and name one entry.
inline constexpr double kBoardRowKeys = kBoardLastLine;

// The zoom slider's range, in pixels per cell.
inline constexpr std::int32_t kSmallestZoom = 5;
inline constexpr std::int32_t kLargestZoom = 25;

// A scale of the board view: a cell takes `pixels` x `pixels` pixels, or, when `cells` is more
// than 1, one pixel shows a block of `cells` x `cells` cells (written 1:cells).
struct BoardScale {
    std::int32_t pixels = 1;
    std::int32_t cells = 1;

    constexpr bool operator==(const BoardScale&) const = default;
    // Grid lines, and the rectangle line a drawing writes with them, exist only in the zoom
    // slider's range; below it the grid setting is not looked at.
    constexpr bool AllowsGrid() const { return cells == 1 && pixels >= kSmallestZoom; }
};

constexpr BoardScale pixelsPerCell(std::int32_t pixels) {
    return {pixels, 1};
}

// Every scale, from the smallest (1:32) up to the largest zoom: the steps of + and -.
inline constexpr std::array<BoardScale, 30> kBoardScales = {{
    {1, 32}, {1, 16}, {1, 8},  {1, 4},  {1, 2},  {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},
    {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1},
    {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1},
}};

// Where the scale stands among kBoardScales; the nearest step below for one that is not there.
constexpr std::size_t boardScaleIndex(BoardScale scale) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < kBoardScales.size(); ++i) {
        const BoardScale step = kBoardScales[i];
        const bool notAbove = scale.cells > 1 ? step.cells >= scale.cells
                                              : step.cells > 1 || step.pixels <= scale.pixels;
        if (notAbove)
            index = i;
    }
    return index;
}

// The scale `steps` steps up (or down, when negative) from `scale`, held within the range.
constexpr BoardScale steppedBoardScale(BoardScale scale, std::int32_t steps) {
    const std::int64_t index = std::int64_t(boardScaleIndex(scale)) + steps;
    const std::int64_t last = std::int64_t(kBoardScales.size()) - 1;
    return kBoardScales[std::size_t(index < 0 ? 0 : index > last ? last : index)];
}
