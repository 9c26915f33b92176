// SPDX-License-Identifier: MIT
#pragma once

// The compute thread at full speed. Generations follow one another without a pause, each in a
// hold of compute_sem of its own, so an edit waits for at most the generation under way. The
// board view gets a generation only once it has drawn, in a whole update, the board the last
// hand-off gave it, and at most about 60 times a second; the thread never waits for that, it
// looks at `shownBoardDrawn` before each generation and goes on stepping. world is still laid
// out afresh at every generation, as a hand-off lays it out, since a scattered board steps
// twice as slowly. Stopping hands over what the view has not been given yet.

#include "engine/HandOff.h"
#include "platform/kernel/OS.h"

#include <atomic>
#include <cstdint>

// Whether world holds a generation that no hand-off has given the board view yet. Guarded by
// compute_sem.
extern bool worldAheadOfView;

// Cleared by every hand-off as it gives the view its board, set by the board view's Draw once
// it has drawn all of itself from that board in an update (a drag's direct drawing and a
// partial update do not count): both under life_sem. The compute thread reads it without a
// lock. True at start, when no drawing is awaited.
extern std::atomic<bool> shownBoardDrawn;

// The compute thread's own: when its last hand-off at full speed was made.
struct FullSpeedPace {
    bigtime_t lastHandOff = 0;
};

// One generation at full speed, with compute_sem held by the compute thread, counted in
// `generation`: with its hand-off (the compute thread's wait for life_sem) when one is due,
// else without. Returns the board to drop once compute_sem is given back.
Board makeFullSpeedGeneration(Board& board, std::uint64_t& generation, HandOffReceiver& receiver,
                              FullSpeedPace& pace);

// What Stop does with compute_sem held, the compute thread halted: world and its count go to
// the view when it is ahead of it, waiting for life_sem the quitting-aware way. Returns the
// board to drop.
Board handOffWhatIsNotShown(Board& board, std::uint64_t generation, HandOffReceiver& receiver);
