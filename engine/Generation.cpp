#include "engine/Generation.h"

#include <iterator>
#include <span>

namespace {

struct Offset {
    float dx;
    float dy;
};

constexpr float kEdge = 10000.0f;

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
    bool left = place.x == 0.0f;
    bool right = place.x == kEdge;
    if (place.y == 0.0f) {
        return left ? kTopLeft : right ? kTopRight : std::span<const Offset>(kTop);
    }
    if (place.y == kEdge) {
        return left ? kBottomLeft : right ? kBottomRight : std::span<const Offset>(kBottom);
    }
    return left ? kLeft : right ? kRight : std::span<const Offset>(kInside);
}

// How far a hint is followed before it counts as wrong: neighbours of a cell sit within a few
// entries of the hint in dense rows, and a full lookup is cheaper than a long walk.
constexpr int kHintSteps = 6;

// What board[place] does: the entry whose key equals place's, or a new dead one inserted under
// place. The search starts at `hint` and walks a few entries either way, then falls back to a
// full lookup. Keys are compared as the board compares them, so aliased places meet too.
Board::iterator lookUpNear(Board& board, Board::iterator hint, LPoint place) {
    const double key = place.Key();
    Board::iterator position = hint;
    if (position != board.end() && position->first.Key() > key) {
        // Walk on to the first entry not ordered before place.
        for (int step = 0;; ++step) {
            if (step == kHintSteps) {
                return board.try_emplace(place).first;
            }
            if (++position == board.end()) {
                break;
            }
            double positionKey = position->first.Key();
            if (positionKey == key) {
                return position;
            }
            if (positionKey < key) {
                break;
            }
        }
    } else {
        if (position != board.end() && position->first.Key() == key) {
            return position;
        }
        // Walk back while the previous entry is not ordered before place.
        for (int step = 0; position != board.begin(); ++step) {
            Board::iterator previous = std::prev(position);
            double previousKey = previous->first.Key();
            if (previousKey == key) {
                return previous;
            }
            if (previousKey > key) {
                break;
            }
            if (step == kHintSteps) {
                return board.try_emplace(place).first;
            }
            position = previous;
        }
    }
    // position is the first entry ordered after place, and no entry has its key.
    return board.emplace_hint(position, place, cell());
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
                entry = lookUpNear(board, it, neighbour);
            } else {
                // Without a hint in that row, the cell itself is near where the board is
                // sparse; where it is dense, that walk soon gives up.
                int side = offset.dy < 0 ? 0 : 1;
                Board::iterator hint = hints.known[side] ? hints.near[side] : it;
                entry = lookUpNear(board, hint, neighbour);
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
            // Step past the entry, then take it out; the handle releases it. (erase would
            // find the next position a second time.)
            Board::iterator doomed = it++;
            board.extract(doomed);
        }
    }
}

} // namespace

void nextGeneration(Board& board) {
    countNeighbours(board);
    applyRule(board);
}
