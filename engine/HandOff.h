// SPDX-License-Identifier: MIT
#pragma once

// A generation's hand-off to the board view, and the one function that makes a generation
// with its hand-off: the compute thread, the Space step and the benchmarks all call it.
//
// The copy that a hand-off gives the view is made so that it also speeds up the next
// generation: `world` keeps a fresh copy of itself, its nodes made one after another in key
// order, and the entries it had go to the view. The two are equal entry for entry, so the view
// gets exactly the copy it would otherwise get; but the next step walks `world` mostly in
// address order, while the nodes that a step and an edit have scattered go to the view, which
// reads only the few it draws.
//
// Pure board work: the receiver takes life_sem, and the caller holds compute_sem throughout.

#include "engine/World.h"

#include <cstdint>

// How a hand-off waits for life_sem, which a quit takes and never gives back.
enum class LifeWait {
    // The compute thread's: waits for good once quitting holds life_sem, marked as parked so
    // that the quit goes on without it. No other thread may wait so.
    ForGood,
    // Everybody else's: gives up once quitting has begun, and hands nothing over.
    UnlessQuitting,
};

// The far end of every hand-off: the application, which gives the board to its board view.
class HandOffReceiver {
public:
    virtual ~HandOffReceiver() = default;
    // `board` becomes the board view's viewWorld and `generation` its count of generations,
    // under life_sem taken as `wait` says, and the whole view is asked to redraw without
    // waiting for it. `board` is left holding what the view showed before (or itself, when the
    // view is gone or the wait gave up), for the caller to drop where it likes. Called with
    // compute_sem held.
    virtual void display(Board& board, std::uint64_t generation, LifeWait wait) = 0;
};

// Swaps `board` with a laid-out copy of itself and returns its former nodes.
inline Board takeForHandOff(Board& board) {
    Board laidOut(board);
    board.swap(laidOut);
    return laidOut;
}

// `board` (world, in the application) as it is now goes to `receiver` with its count of
// generations, and `board` keeps a laid-out copy. Returns the board the view showed before, to
// be dropped once compute_sem is given back.
Board handOff(Board& board, std::uint64_t generation, HandOffReceiver& receiver, LifeWait wait);

// One generation of `board` (nextGeneration), one more in `generation` (worldGeneration, in
// the application), then the hand-off as above.
Board makeGeneration(Board& board, std::uint64_t& generation, HandOffReceiver& receiver,
                     LifeWait wait);
// The same generation without its hand-off, as at full speed between two drawings: `board` is
// still laid out afresh, and its former nodes are returned, to be dropped.
Board makeGeneration(Board& board, std::uint64_t& generation);
