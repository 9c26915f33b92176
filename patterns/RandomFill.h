// SPDX-License-Identifier: MIT
#pragma once

// Where the random fill puts its cells and what the clearing clears: places only, nothing of
// the boards, which the application's commands change.

// The fill draws this many places; a place drawn twice is one cell.
constexpr int kRandomDraws = 499;
// The clearing removes the cells of the square from (0, 0) to this corner, both included.
constexpr int kClearedEdge = 500;

// The coordinate drawn for `seed`, 2 to 36: the first number of the C library's generator
// after it is seeded with it, so every fill draws the same places. Not for several threads at
// once, since the generator is the process's one.
int drawCoordinate(unsigned seed);
