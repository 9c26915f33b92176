// SPDX-License-Identifier: MIT
#pragma once

// The Life rule on a board, in place: a counting pass, then a pass that applies the rule.
// Touches nothing but the board it is given; the caller holds whatever lock guards it
// (compute_sem for `world`).

#include "engine/World.h"

void nextGeneration(Board& board);
