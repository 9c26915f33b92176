// SPDX-License-Identifier: MIT
#pragma once

// The cells a stroke of the primary button passes between two samples of the pointer.
//
// Pure: any thread.

#include "engine/World.h"

#include <vector>

// Whether the two cells are one and the same or neighbours, sides or corners touching.
bool cellsTouch(const LPoint& a, const LPoint& b);

// The cells of the 8-connected line from `from` to `to` (Bresenham's), in the order of the
// path: without `from`, which the stroke has made already, and ending with `to`.
std::vector<LPoint> cellsOnLineAfter(const LPoint& from, const LPoint& to);
