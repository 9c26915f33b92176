// SPDX-License-Identifier: MIT
#pragma once

// The board's shape as the whole system knows it: the square between its edge lines, the keys
// of its rows, and the scales at which the board view can show it. Constants and small pure
// functions of the standard library only, so that the engine, the pattern readers (built alone
// for fuzzing), the view and the control panel share one copy of them.

#include <cstdint>

// The edge lines x = 0, y = 0, x = 10000 and y = 10000: the generation counts no neighbour
// across them, and placed patterns stay between them.
inline constexpr std::int32_t kBoardFirstLine = 0;
inline constexpr std::int32_t kBoardLastLine = 10000;
// The cells along a side of the square, edge lines included.
inline constexpr std::int32_t kBoardCellsOnASide = kBoardLastLine - kBoardFirstLine + 1;
// A point's key is y * kBoardRowKeys + x. It equals the last line, not the cells on a side, so
// (10000, y) and (0, y + 1) share a key and name one entry.
inline constexpr double kBoardRowKeys = kBoardLastLine;

// The zoom slider's range, in pixels per cell.
inline constexpr std::int32_t kSmallestZoom = 5;
inline constexpr std::int32_t kLargestZoom = 25;
