// SPDX-License-Identifier: MIT
#include "engine/Generation.h"

#include "engine/BoardFacts.h"

#include <cmath>
#include <cstdint>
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

// Counts one neighbour of the live cell at `it`, in the order its place gives: found or
// inserted from the cell itself in its own row, from the hint in the rows above and below.
void countOne(Board& board, Board::iterator it, LPoint place, RowHints& hints, Offset offset) {
    const LPoint neighbour(place.x + offset.dx, place.y + offset.dy);
    Board::iterator entry;
    if (offset.dy == 0) {
        entry = board.FindOrInsertNear(it, neighbour);
    } else {
        // Without a hint in that row, the search starts at the cell itself.
        const int side = offset.dy < 0 ? 0 : 1;
        Board::iterator hint = hints.known[side] ? hints.near[side] : it;
        entry = board.FindOrInsertNear(hint, neighbour);
        if (offset.dx == 0) {
            hints.near[side] = entry;
            hints.known[side] = true;
        }
    }
    entry->second.increment();
}

// A row's three neighbours of the cell, right to left, from the first, found already: each
// next one lies just after the one before. Returns the middle one, the row's next hint.
Board::iterator countRowFrom(Board& board, Board::iterator first, LPoint place, float row) {
    first->second.increment();
    const Board::iterator middle = board.FindOrInsertAfter(first, LPoint(place.x, row));
    middle->second.increment();
    board.FindOrInsertAfter(middle, LPoint(place.x - 1, row))->second.increment();
    return middle;
}

// A cell away from the edge lines whose coordinates are whole numbers small enough for x - 1,
// x + 1, y - 1 and y + 1 to be exact: each of its neighbours' keys is its own key and a fixed
// difference, so it knows where each lies from where the walk stands. Its eight neighbours
// are counted row by row in board order, each found on from the one before; the counts and
// the entries are those of the fixed order above, since no two of one cell's neighbours share
// a key.
void countInside(Board& board, Board::iterator it, LPoint place, RowHints& hints) {
    // The row below comes before the cell: from its hint (which a cell of any coordinates may
    // have left), or back from the cell. The row above comes after it.
    const LPoint belowRight(place.x + 1, place.y + 1), aboveRight(place.x + 1, place.y - 1);
    Board::iterator first = hints.known[1] ? board.FindOrInsertNear(hints.near[1], belowRight)
                                           : board.FindOrInsertBefore(it, belowRight);
    hints.near[1] = countRowFrom(board, first, place, belowRight.y);
    hints.known[1] = true;
    board.FindOrInsertBefore(it, LPoint(place.x + 1, place.y))->second.increment();
    board.FindOrInsertAfter(it, LPoint(place.x - 1, place.y))->second.increment();
    first = hints.known[0] ? board.FindOrInsertNear(hints.near[0], aboveRight)
                           : board.FindOrInsertAfter(it, aboveRight);
    hints.near[0] = countRowFrom(board, first, place, aboveRight.y);
    hints.known[0] = true;
}

// Whole numbers below 2^23 add and subtract 1 exactly, in float and in the keys.
bool exactWhole(float v) {
    constexpr float kExact = 8388608.0f;
    return std::fabs(v) < kExact && float(std::int32_t(v)) == v;
}

bool exactlyAwayFromTheEdgeLines(LPoint place) {
    return exactWhole(place.x) && exactWhole(place.y) && place.x != kFirst && place.x != kEdge &&
           place.y != kFirst && place.y != kEdge;
}

// How far ahead of a cell, in memory, pass 1 asks for what it soon reads: where world is laid
// out in key order, its own row and the rows above and below run on there.
constexpr std::size_t kPrefetchAhead = 256;

void prefetchAhead(Board::iterator entry) {
    __builtin_prefetch(reinterpret_cast<const char*>(&*entry) + kPrefetchAhead);
}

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
        prefetchAhead(it);
        for (int side = 0; side < 2; ++side) {
            if (hints.known[side])
                prefetchAhead(hints.near[side]);
        }
        if (exactlyAwayFromTheEdgeLines(place)) {
            countInside(board, it, place, hints);
            continue;
        }
        for (Offset offset : offsetsFor(place))
            countOne(board, it, place, hints, offset);
    }
}

// The second pass: the entries that live on are settled, the others erased, in one sweep.
void applyRule(Board& board, Board* copy) {
    board.Sweep(
        [](std::pair<const LPoint, cell>& entry) {
            cell& state = entry.second;
            const bool survives = state.alive && (state.neighbours == 2 || state.neighbours == 3);
            const bool born = !state.alive && state.neighbours == 3;
            if (!survives && !born)
                return false;
            state.alive = true;
            state.neighbours = 0;
            return true;
        },
        copy);
}

} // namespace

void nextGeneration(Board& board) {
    countNeighbours(board);
    applyRule(board, nullptr);
}

void nextGeneration(Board& board, Board& laidOut) {
    countNeighbours(board);
    applyRule(board, &laidOut);
}
