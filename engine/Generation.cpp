#include "engine/Generation.h"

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

void countNeighbours(Board& board) {
    for (auto& [place, entry] : board) {
        if (!entry.alive) {
            continue;
        }
        for (Offset offset : offsetsFor(place)) {
            board[LPoint(place.x + offset.dx, place.y + offset.dy)].increment();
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
            auto doomed = it++;
            board.erase(doomed);
        }
    }
}

} // namespace

void nextGeneration(Board& board) {
    countNeighbours(board);
    applyRule(board);
}
