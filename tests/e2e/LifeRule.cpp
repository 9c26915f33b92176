// SPDX-License-Identifier: MIT
#include "tests/e2e/LifeRule.h"

#include <map>

namespace e2e {

Cells nextGeneration(const Cells& cells) {
    // A live cell without live neighbours gets no entry here, so it dies.
    std::map<Cell, int> neighbours;
    for (auto [x, y] : cells) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    ++neighbours[{x + dx, y + dy}];
            }
        }
    }
    Cells next;
    for (auto [place, count] : neighbours) {
        if (count == 3 || (count == 2 && cells.count(place)))
            next.insert(place);
    }
    return next;
}

int generationsBetween(const Cells& start, const Cells& later, int limit) {
    Cells board = start;
    // Comparing before stepping makes equal boards give 0.
    for (int n = 0; n <= limit; ++n) {
        if (board == later)
            return n;
        board = nextGeneration(board);
    }
    return -1;
}

} // namespace e2e
