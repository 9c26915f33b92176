// SPDX-License-Identifier: MIT
#pragma once

// The copy that a generation hands to the board view, made so that it also speeds up the next
// generation: `board` keeps a fresh copy of itself, its nodes made one after another in key
// order, and the entries it had go to the board view. The two are equal entry for entry, so
// the view gets exactly the copy it would otherwise get; but the next step walks `board`
// mostly in address order, while the nodes that a step and an edit have scattered go to the
// view, which reads only the few it draws.

#include "engine/World.h"

inline Board takeForHandOff(Board& board) {
    Board laidOut(board);
    board.swap(laidOut);
    return laidOut;
}
