// SPDX-License-Identifier: MIT
#pragma once

// The cells of the chooser's nine patterns, drawn here by hand rather than read from the
// program's own list, so that a pattern changed there shows as a failure. 'O' is a live cell;
// each picture's top-left corner is the cell given with it.

#include "tests/support/BoardCells.h"

#include <array>
#include <string_view>
#include <vector>

namespace system_test {

// The live cells of pattern `number`, 1 to 9, as the chooser numbers them.
inline test_support::Cells builtInPatternCells(int number) {
    struct Picture {
        int left, top;
        std::vector<std::string_view> rows;
    };
    // clang-format off
    static const std::array<Picture, 9> pictures = {{
        {10, 10, {".O.", "O.O", "OOO", ".O."}},
        {10, 10, {"OOO", "O.O", "OOO"}},
        {10, 10, {".OO.", "O..O", "O.OO", ".OO."}},
        {10, 10, {".O.", "..O", "OOO"}},
        {10, 10, {"O..O.", "....O", "O...O", ".OOOO"}},
        {10, 10, {".OO.", "O..O", "OOOO"}},
        {10, 10, {".O.", "OOO", "O.O", "OOO", ".O."}},
        {0, 0, {"........................O...........",
                "......................O.O...........",
                "............OO......OO............OO",
                "...........O...O....OO............OO",
                "OO........O.....O...OO..............",
                "OO........O...O.OO....O.O...........",
                "..........O.....O.......O...........",
                "...........O...O....................",
                "............OO......................"}},
        {10, 10, {"O.O..O..O.O..OO.OOO.O..",
                  "OOO.O.O.O.O.O...O...O..",
                  "O.O.O.O..O..O...OO..O..",
                  "O.O.O.O.O.O.O...O...O..",
                  "O.O..O..O.O..OO.OOO.OOO"}},
    }};
    // clang-format on
    const Picture& picture = pictures[size_t(number - 1)];
    test_support::Cells cells;
    for (size_t y = 0; y < picture.rows.size(); ++y) {
        for (size_t x = 0; x < picture.rows[y].size(); ++x) {
            if (picture.rows[y][x] == 'O')
                cells.insert({picture.left + int(x), picture.top + int(y)});
        }
    }
    return cells;
}

} // namespace system_test
