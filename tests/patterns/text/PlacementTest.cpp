// SPDX-License-Identifier: MIT
#include "patterns/text/Placement.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Placement, KeepsEveryCellWithinTheBoardSquare) {
    const std::vector<CellPlace> glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // The same glider where it was copied from: only its shape counts.
    const std::vector<CellPlace> gliderFarOut = {
        {101, -50}, {102, -49}, {100, -48}, {101, -48}, {102, -48}};
    const std::string beyond = "placed there, the pattern would reach past the board's ";
    // Coordinates 0 to 10000 are on the board: the glider is 3 wide, so at x = 9998 it ends on
    // 10000 and fits, while at 9999 it would end on 10001. When both axes are out, as at INT_MAX,
    // the right edge is reported.
    const struct {
        const std::vector<CellPlace>& cells;
        CellPlace topLeft;
        std::optional<std::string> refusal;
    } cases[] = {
        {glider, {0, 0}, std::nullopt},
        {glider, {9998, 9998}, std::nullopt},
        {gliderFarOut, {0, 0}, std::nullopt},
        {gliderFarOut, {9998, 10}, std::nullopt},
        {glider, {-1, 5}, beyond + "left edge (x = 0)"},
        {glider, {9999, 5}, beyond + "right edge (x = 10000)"},
        {gliderFarOut, {9999, 5}, beyond + "right edge (x = 10000)"},
        {glider, {5, -1}, beyond + "top edge (y = 0)"},
        {glider, {5, 9999}, beyond + "bottom edge (y = 10000)"},
        {glider, {INT_MAX, INT_MAX}, beyond + "right edge (x = 10000)"},
        {glider, {INT_MIN, 0}, beyond + "left edge (x = 0)"},
        {glider, {0, INT_MAX}, beyond + "bottom edge (y = 10000)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placementRefusal(c.cells, c.topLeft), c.refusal)
            << "at (" << c.topLeft.x << ", " << c.topLeft.y << ")";
}

TEST(Placement, NoCellsFitAnywhere) {
    // With no cells there is nothing to cross an edge, so even a corner off the board is accepted.
    EXPECT_EQ(placementRefusal({}, {-5, 20000}), std::nullopt);
}

} // namespace
