// SPDX-License-Identifier: MIT
#pragma once

// The generation step written the plain way: the default allocator and one subscript per
// counted neighbour. The benchmark measures the engine against it, and the tests check that
// both leave the same entries, with the same coordinates, in the same order.

#include "engine/World.h"

#include <map>

using ReferenceBoard = std::map<LPoint, cell>;

template <class Map>
void referenceGeneration(Map& board) {
    struct Offset {
        float dx, dy;
    };
    static constexpr Offset kOffsets[] = {{-1, 0}, {1, 0}, {0, -1}, {-1, -1},
                                          {1, -1}, {0, 1}, {-1, 1}, {1, 1}};
    for (auto& [place, entry] : board) {
        if (!entry.alive) {
            continue;
        }
        for (Offset offset : kOffsets) {
            bool acrossEdge =
                (place.x == 0 && offset.dx < 0) || (place.x == 10000 && offset.dx > 0) ||
                (place.y == 0 && offset.dy < 0) || (place.y == 10000 && offset.dy > 0);
            if (!acrossEdge) {
                board[LPoint(place.x + offset.dx, place.y + offset.dy)].increment();
            }
        }
    }
    for (auto it = board.begin(); it != board.end();) {
        cell& entry = it->second;
        if (entry.neighbours == 3 || (entry.alive && entry.neighbours == 2)) {
            entry.alive = true;
            entry.neighbours = 0;
            ++it;
        } else {
            auto doomed = it++;
            board.erase(doomed);
        }
    }
}
