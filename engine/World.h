// SPDX-License-Identifier: MIT
#pragma once

// The board model: a coordinate, the record kept under it, and the ordered map of them.
// A board is not synchronised: `world` is changed only by a thread that holds compute_sem,
// and every other board belongs to whoever holds the lock that guards it. Boards may be made,
// copied and destroyed on any thread; each keeps its nodes in memory of its own, from a
// thread-safe supply.

#include "engine/BoardFacts.h"
#include "engine/KeyedSkipList.h"
#include "platform/values/Point.h"

#include <cstdint>

// A board coordinate holding whole numbers: x to the right, y downwards.
// Points are ordered by descending key y * 10000 + x, and equal keys are the same entry,
// so (10000, y) and (0, y + 1) name one place.
class LPoint {
public:
    float x;
    float y;

    // Leaves x and y unset, as a plain pair of floats would.
    LPoint() {}
    LPoint(float px, float py) : x(px), y(py) {}
    LPoint(const BPoint& point) : x(point.x), y(point.y) {}
    LPoint(const LPoint& other) = default;
    LPoint& operator=(const LPoint& other) = default;

    // True when this point's key is greater than the other's, so a board runs from its last
    // row back to its first. Keys reach 10^8, far past the 2^24 up to which a float holds every
    // whole number, so they are summed in double.
    bool operator<(LPoint other) const { return Key() > other.Key(); }

    double Key() const { return static_cast<double>(y) * kBoardRowKeys + static_cast<double>(x); }
};

// The record under each coordinate; neighbours is non-zero only during a generation step.
class cell {
public:
    bool alive = false;
    std::int32_t neighbours = 0;

    // Sets alive and writes "MAKING ALIVE" as one line that no other thread's output splits.
    void makeAlive();
    void increment() { ++neighbours; }
};

// Ordered as operator< orders points, one entry per key, one node per entry.
using Board = engine::KeyedSkipList<LPoint, cell>;

// The board that the compute thread advances and the edits change (guarded by compute_sem).
extern Board world;

// How many generations world has gone through: 0 at start, one more for each generation, run
// or stepped, and 0 again when an edit leaves world empty (a generation that empties it keeps
// its count). Read and written with world, by whoever holds compute_sem; each hand-off gives
// it to the board view together with the board (LView::viewGeneration, under life_sem).
extern std::uint64_t worldGeneration;
