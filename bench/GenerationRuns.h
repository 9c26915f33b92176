// SPDX-License-Identifier: MIT
#pragma once

// A workload's generations, made four ways: the engine's step and the reference's alone, and
// each followed by its hand-off to a board of the view's, as the application makes them. The
// engine's is makeGeneration, the one function the compute thread calls; the reference's is
// the plain hand-off, a copy of the stepped board handed over and assigned to the view's board
// (two copies). Each keeps what a benchmark compares: the stepped board and the view's.

#include "bench/ReferenceGeneration.h"
#include "engine/Generation.h"
#include "engine/HandOff.h"

#include <cstdint>
#include <vector>

template <class Map>
Map boardOf(const std::vector<LPoint>& cells) {
    Map board;
    for (LPoint place : cells) {
        board[place].alive = true;
    }
    return board;
}

class EngineSteps {
public:
    explicit EngineSteps(const std::vector<LPoint>& cells) : fWorld(boardOf<Board>(cells)) {}
    void Step() { nextGeneration(fWorld); }
    const Board& World() const { return fWorld; }
    const Board& View() const { return fWorld; }

private:
    Board fWorld;
};

class ReferenceSteps {
public:
    explicit ReferenceSteps(const std::vector<LPoint>& cells)
        : fWorld(boardOf<ReferenceBoard>(cells)) {}
    void Step() { referenceGeneration(fWorld); }
    const ReferenceBoard& World() const { return fWorld; }
    const ReferenceBoard& View() const { return fWorld; }

private:
    ReferenceBoard fWorld;
};

// Plays the application's end of the hand-off: keeps the board it is given.
class EngineHandOffs : public HandOffReceiver {
public:
    explicit EngineHandOffs(const std::vector<LPoint>& cells) : fWorld(boardOf<Board>(cells)) {}
    void Step() {
        // The board the view had goes here, as the compute thread drops it.
        Board before = makeGeneration(fWorld, fGeneration, *this, LifeWait::UnlessQuitting);
    }
    void display(Board& board, std::uint64_t, LifeWait) override { fShown.swap(board); }
    const Board& World() const { return fWorld; }
    const Board& View() const { return fShown; }

private:
    Board fWorld;
    Board fShown;
    std::uint64_t fGeneration = 0;
};

class ReferenceHandOffs {
public:
    explicit ReferenceHandOffs(const std::vector<LPoint>& cells)
        : fWorld(boardOf<ReferenceBoard>(cells)) {}
    void Step() {
        referenceGeneration(fWorld);
        const ReferenceBoard handed(fWorld);
        fShown = handed;
    }
    const ReferenceBoard& World() const { return fWorld; }
    const ReferenceBoard& View() const { return fShown; }

private:
    ReferenceBoard fWorld;
    ReferenceBoard fShown;
};
