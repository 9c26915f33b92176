// SPDX-License-Identifier: MIT
#include "tests/support/BoardCells.h"

namespace test_support {

Cells moved(const Cells& cells, int dx, int dy) {
    Cells result;
    for (auto [x, y] : cells)
        result.insert({x + dx, y + dy});
    return result;
}

std::string describe(const Cells& cells) {
    std::string text;
    for (auto [x, y] : cells)
        text += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
    return cells.empty() ? "none" : text;
}

} // namespace test_support
