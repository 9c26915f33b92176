// SPDX-License-Identifier: MIT
#include "engine/FullSpeed.h"

std::atomic<bool> fullSpeed{false};
bool worldAheadOfView = false;
std::atomic<bool> shownBoardDrawn{true};

namespace {

// About 60 hand-offs a second at most: a screen shows no more.
constexpr bigtime_t kHandOffInterval = 1000000 / 60;

} // namespace

Board makeFullSpeedGeneration(Board& board, std::uint64_t& generation, HandOffReceiver& receiver,
                              FullSpeedPace& pace) {
    const bigtime_t now = system_time();
    if (shownBoardDrawn.load() && now - pace.lastHandOff >= kHandOffInterval) {
        pace.lastHandOff = now;
        worldAheadOfView = false;
        return makeGeneration(board, generation, receiver, LifeWait::ForGood);
    }
    worldAheadOfView = true;
    return makeGeneration(board, generation);
}

Board handOffWhatIsNotShown(Board& board, std::uint64_t generation, HandOffReceiver& receiver) {
    if (!worldAheadOfView)
        return Board();
    worldAheadOfView = false;
    return handOff(board, generation, receiver, LifeWait::UnlessQuitting);
}
