// SPDX-License-Identifier: MIT
#include "engine/HandOff.h"

#include "engine/Generation.h"

Board handOff(Board& board, std::uint64_t generation, HandOffReceiver& receiver, LifeWait wait) {
    Board shown = takeForHandOff(board);
    receiver.display(shown, generation, wait);
    return shown;
}

Board makeGeneration(Board& board, std::uint64_t& generation) {
    Board stepped;
    nextGeneration(board, stepped);
    board.swap(stepped);
    ++generation;
    return stepped;
}

Board makeGeneration(Board& board, std::uint64_t& generation, HandOffReceiver& receiver,
                     LifeWait wait) {
    Board shown = makeGeneration(board, generation);
    receiver.display(shown, generation, wait);
    return shown;
}
