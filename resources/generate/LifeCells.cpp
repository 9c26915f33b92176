// SPDX-License-Identifier: MIT
#include "resources/generate/LifeCells.h"

#include <map>

namespace generate {

LifeCells Glider() {
    return {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
}

LifeCells NextGeneration(const LifeCells& cells) {
    std::map<std::pair<int32, int32>, int32> neighbours;
    for (auto [x, y] : cells) {
        for (int32 dy = -1; dy <= 1; ++dy) {
            for (int32 dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    ++neighbours[{x + dx, y + dy}];
            }
        }
    }
    LifeCells next;
    for (auto [cell, count] : neighbours) {
        // A cell without live neighbours has no entry in the map, so a lone live cell dies without
        // being looked at.
        if (count == 3 || (count == 2 && cells.count(cell) != 0))
            next.insert(cell);
    }
    return next;
}

LifeCells Mirrored(const LifeCells& cells, int32 lastColumn) {
    LifeCells mirrored;
    for (auto [x, y] : cells)
        mirrored.insert({lastColumn - x, y});
    return mirrored;
}

} // namespace generate
