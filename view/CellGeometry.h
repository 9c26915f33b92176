// SPDX-License-Identifier: MIT
#pragma once

// Where board cells lie in the board view's pixels, for a given zoom (pixels per cell).

#include "engine/World.h"
#include "platform/values/Rect.h"

// The rectangle a cell is filled with. With grid lines it leaves free its own grid column and
// row and those of its right and lower neighbours; without them it covers zoom + 1 pixels on a
// side, overlapping its neighbours by one.
BRect cellRect(const LPoint& cell, int32 zoom, bool gridLines);

// The cell under a pointer position. Cell k takes the pixels k * zoom + 1 to k * zoom + zoom,
// so a grid line belongs to the cell left of or above it; the division truncates toward zero.
LPoint cellAt(BPoint where, int32 zoom);
