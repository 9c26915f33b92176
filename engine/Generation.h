// SPDX-License-Identifier: MIT
#pragma once

// The Life rule on a board, in place: a counting pass, then a pass that applies the rule.
// Touches nothing but the board it is given; the caller holds whatever lock guards it
// (compute_sem for `world`).

#include "engine/World.h"

void nextGeneration(Board& board);
// The same generation, while its second pass also lays a copy of the result out in key order
// in `laidOut` (empty on entry): the copy that a hand-off needs, made without a walk of its own.
// Unlike the step alone, it allocates: one node of the copy per entry of the result.
void nextGeneration(Board& board, Board& laidOut);
