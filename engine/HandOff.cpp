// SPDX-License-Identifier: MIT
#include "engine/HandOff.h"

#include "engine/Generation.h"

Board handOff(Board& board, std::uint64_t generation, HandOffReceiver& receiver, LifeWait wait) {
    Board shown = takeForHandOff(board);
    receiver.display(shown, generation, wait);
    return shown;
}

Board makeGeneration(Board& board, std::uint64_t& generation) {
    nextGeneration(board);
    ++generation;
    return takeForHandOff(board);
}

Board makeGeneration(Board& board, std::uint64_t& generation, HandOffReceiver& receiver,
                     LifeWait wait) {
    nextGeneration(board);
    ++generation;
    return handOff(board, generation, receiver, wait);
}
