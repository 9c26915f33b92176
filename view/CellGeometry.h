// SPDX-License-Identifier: MIT
#pragma once

// Where board cells lie in the board view's pixels, at a scale (engine/BoardFacts.h).
//
// From 5 pixels a cell up, the geometry of the zoom slider's range: cell k takes the pixel
// columns k * z + 1 to k * z + z, and the grid line at k * z. Below 5 pixels a cell takes the
// z x z pixels from (x * z, y * z). At 1:N a pixel shows the block of cells from (N * px,
// N * py), and a cell lies in the pixel (floor(x / N), floor(y / N)).

#include "engine/BoardFacts.h"
#include "engine/World.h"
#include "platform/values/Rect.h"

// The rectangle a cell is filled with. In the slider's range, with grid lines it leaves free its
// own grid column and row and those of its right and lower neighbours; without them it covers
// z + 1 pixels on a side, overlapping its neighbours by one. Below the range grid lines are
// never drawn and the rectangle is the cell's own pixels, or its block's one pixel.
BRect cellRect(const LPoint& cell, BoardScale scale, bool gridLines);

// The cell under a pointer position. In the slider's range a grid line belongs to the cell left
// of or above it, and the division truncates toward zero; below it the division rounds down,
// and at 1:N the cell is the top-left one of the pixel's block.
LPoint cellAt(BPoint where, BoardScale scale);

// How far the board square reaches along either axis, in pixels from 0: the pixels of the
// cells 0 to 10000 (and, in the slider's range, the grid line after the last).
float boardPixels(BoardScale scale);

// A board position, as a number of cells from the edge line 0 that need not be whole, and the
// view coordinate that shows it; the two are each other's inverse.
double boardPositionAt(float pixel, BoardScale scale);
float pixelOfBoardPosition(double position, BoardScale scale);
