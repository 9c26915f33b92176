// SPDX-License-Identifier: MIT
#include "engine/Generation.h"

#include "engine/BoardFacts.h"

#include <span>

namespace {

struct Offset {
    float dx;
    float dy;
};

constexpr float kFirst = float(kBoardFirstLine);
constexpr float kEdge = float(kBoardLastLine);

// The neighbours counted for a cell, by where it lies: neighbours across an edge line are
// left out, and each place has its own fixed order.
constexpr Offset kTopLeft[] = {{1, 0}, {0, 1}, {1, 1}};
constexpr Offset kTopRight[] = {{-1, 0}, {0, 1}, {-1, 1}};
constexpr Offset kTop[] = {{-1, 0}, {1, 0}, {0, 1}, {-1, 1}, {1, 1}};
constexpr Offset kBottomLeft[] = {{1, 0}, {0, -1}, {1, -1}};
constexpr Offset kBottomRight[] = {{-1, 0}, {0, -1}, {-1, -1}};
constexpr Offset kBottom[] = {{-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}};
constexpr Offset kLeft[] = {{1, 0}, {0, 1}, {1, 1}, {0, -1}, {1, -1}};
constexpr Offset kRight[] = {{-1, 0}, {0, 1}, {-1, 1}, {0, -1}, {-1, -1}};
constexpr Offset kInside[] = {{-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 1}, {1, 1}};

std::span<const Offset> offsetsFor(LPoint place) {
    bool left = place.x == kFirst;
    bool right = place.x == kEdge;
    if (place.y == kFirst) {
        return left ? kTopLeft : right ? kTopRight : std::span<const Offset>(kTop);
    }
    if (place.y == kEdge) {
        return left ? kBottomLeft : right ? kBottomRight : std::span<const Offset>(kBottom);
    }
    return left ? kLeft : right ? kRight : std::span<const Offset>(kInside);
}

// Where the previous cell of the same row found its neighbours above and below: the next cell,
// one or a few columns to the left, finds its own a few entries further on.
struct RowHints {
    float row = 0;
    bool known[2] = {false, false};
    Board::iterator near[2];
};

void countNeighbours(Board& board) {
    RowHints hints;
    for (Board::iterator it = board.begin(); it != board.end(); ++it) {
        if (!it->second.alive) {
            continue;
        }
        const LPoint place = it->first;
        if (place.y != hints.row) {
            hints = RowHints();
            hints.row = place.y;
        }
        for (Offset offset : offsetsFor(place)) {
            LPoint neighbour(place.x + offset.dx, place.y + offset.dy);
            Board::iterator entry;
            if (offset.dy == 0) {
                entry = board.FindOrInsertNear(it, neighbour);
            } else {
                // Without a hint in that row, the search starts at the cell itself.
                int side = offset.dy < 0 ? 0 : 1;
                Board::iterator hint = hints.known[side] ? hints.near[side] : it;
                entry = board.FindOrInsertNear(hint, neighbour);
                if (offset.dx == 0) {
                    hints.near[side] = entry;
                    hints.known[side] = true;
                }
            }
            entry->second.increment();
        }
    }
}

void applyRule(Board& board) {
    for (auto it = board.begin(); it != board.end();) {
        cell& entry = it->second;
        bool survives = entry.alive && (entry.neighbours == 2 || entry.neighbours == 3);
        bool born = !entry.alive && entry.neighbours == 3;
        if (survives || born) {
            entry.alive = true;
            entry.neighbours = 0;
            ++it;
        } else {
            it = board.erase(it);
        }
    }
}

} // namespace

void nextGeneration(Board& board) {
    countNeighbours(board);
    applyRule(board);
}
