// SPDX-License-Identifier: MIT
#pragma once

// Pattern cells onto both boards, and the board view's cells as pattern text takes them.
//
// placeCells is an edit (BoardEdit): it holds compute_sem while it places, on whatever thread
// calls it (the board window's, for pastes, drops and the FILE argument). shownCells takes
// only life_sem, for as long as it reads viewWorld. Both take their semaphore the
// quitting-aware way and do nothing once quitting has begun or the board view is gone.

#include "patterns/text/CellPlace.h"

#include <span>
#include <vector>

class LView;

// Makes each cell, moved by `offset`, alive in world and in viewWorld (two "MAKING ALIVE" lines
// a cell), then redraws the whole view. The caller has checked that the moved cells stay on the
// board square.
void placeCells(LView* view, std::span<const CellPlace> cells, CellPlace offset);
// The whole board replaced by the cells, moved by `offset`, as an opened document replaces it:
// both boards emptied, each cell made alive as placeCells makes it, the generation count 0
// again, and all of it one change of the history, which one undo takes back.
void replaceBoardWith(LView* view, std::span<const CellPlace> cells, CellPlace offset);

// Every entry of viewWorld: what the board view draws.
std::vector<CellPlace> shownCells(LView* view);
