// SPDX-License-Identifier: MIT
#pragma once

// Boards as sets of whole-numbered cells, so that a test compares what a board (the engine's,
// a reference one, or what the screen shows) holds with what it expects, in any order.

#include <set>
#include <string>
#include <utility>

namespace test_support {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// The cells of a board's entries, whatever their state.
template <class Board>
Cells cellsOf(const Board& board) {
    Cells cells;
    for (const auto& [point, entry] : board)
        cells.insert({int(point.x), int(point.y)});
    return cells;
}

// A board whose entries are these cells, alive.
template <class Board>
Board boardOf(const Cells& cells) {
    Board board;
    for (auto [x, y] : cells)
        board[typename Board::key_type(float(x), float(y))].alive = true;
    return board;
}

Cells moved(const Cells& cells, int dx, int dy);

// "(x, y) (x, y) ...", or "none", for failure messages.
std::string describe(const Cells& cells);

} // namespace test_support
