// SPDX-License-Identifier: MIT
#pragma once

// A board's entries, or some of them, kept compactly for the history: the coordinates of each
// entry in board order, eight bytes an entry, and beside them the few entries whose cell is not
// simply alive with no neighbours counted. Each entry keeps the coordinates it was first made
// with, so a board rebuilt from them equals the one they came from entry for entry, an aliased
// entry included.
//
// A plain value, not synchronised: it belongs to whoever holds it. The history shares its
// arrays as immutable values between threads that take compute_sem in turn.

#include "engine/World.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SavedCells {
public:
    SavedCells() = default;
    // Every entry of `board`.
    static SavedCells Of(const Board& board);
    // Entries at `points`, in board order, each alive with no neighbours counted.
    static SavedCells OfLiveCells(std::vector<LPoint> points);

    // Room for `count` entries, so that appending them takes the memory once.
    void Reserve(std::size_t count) { fPoints.reserve(count); }
    // Adds an entry after the last one: entries come in board order, one per key.
    void Append(const LPoint& point, const cell& state);

    std::size_t size() const { return fPoints.size(); }
    bool empty() const { return fPoints.empty(); }
    // The memory that the entries hold.
    std::size_t Bytes() const;

    // Calls visit(point, state) for each entry, in board order.
    template <typename Visit>
    void ForEach(Visit visit) const;

    // A board of exactly these entries.
    Board ToBoard() const;

private:
    // An entry whose cell is dead, or has neighbours counted, and its place in fPoints.
    struct Unusual {
        std::uint32_t index;
        cell state;
    };
    static bool IsUsual(const cell& state) { return state.alive && state.neighbours == 0; }

    std::vector<LPoint> fPoints;
    std::vector<Unusual> fUnusual;
};

template <typename Visit>
void SavedCells::ForEach(Visit visit) const {
    const cell usual{true, 0};
    auto unusual = fUnusual.begin();
    for (std::size_t i = 0; i < fPoints.size(); ++i) {
        if (unusual != fUnusual.end() && unusual->index == i) {
            visit(fPoints[i], unusual->state);
            ++unusual;
        } else {
            visit(fPoints[i], usual);
        }
    }
}
