// SPDX-License-Identifier: MIT
#include "engine/SavedCells.h"

#include <algorithm>
#include <cassert>
#include <utility>

SavedCells SavedCells::Of(const Board& board) {
    SavedCells saved;
    saved.Reserve(board.size());
    for (const auto& [point, state] : board)
        saved.Append(point, state);
    return saved;
}

SavedCells SavedCells::OfLiveCells(std::vector<LPoint> points) {
    assert(std::is_sorted(points.begin(), points.end()) && "entries come in board order");
    SavedCells saved;
    saved.fPoints = std::move(points);
    return saved;
}

void SavedCells::Append(const LPoint& point, const cell& state) {
    assert((fPoints.empty() || fPoints.back() < point) && "entries come in board order");
    if (!IsUsual(state))
        fUnusual.push_back({std::uint32_t(fPoints.size()), state});
    fPoints.push_back(point);
}

std::size_t SavedCells::Bytes() const {
    return fPoints.capacity() * sizeof(LPoint) + fUnusual.capacity() * sizeof(Unusual);
}

Board SavedCells::ToBoard() const {
    Board board;
    // Each entry goes after the one before it, so the search for its place ends at once.
    Board::iterator last = board.end();
    ForEach([&](const LPoint& point, const cell& state) {
        last = board.FindOrInsertNear(last, point);
        last->second = state;
    });
    return board;
}
