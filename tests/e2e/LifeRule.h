// SPDX-License-Identifier: MIT
#pragma once

// The Life rule on an unbounded plane, worked out here on its own so that the program's
// generations are checked against something other than its own engine.

#include "tests/e2e/BoardPicture.h"

namespace e2e {

Cells nextGeneration(const Cells& cells);

// The smallest n in 0..limit for which `later` is `start` advanced n generations, or -1.
int generationsBetween(const Cells& start, const Cells& later, int limit);

} // namespace e2e
