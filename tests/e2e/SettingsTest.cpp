// SPDX-License-Identifier: MIT
// The zoom slider and the grid check box redraw the board at once: cells at the new size, grid
// lines on the new multiples, or none.

#include "tests/e2e/MoxcelE2eTest.h"

namespace e2e {
namespace {

const ScreenPoint kGridBox = panelMiddle(15, 10, 165, 40);
const Cells kCells = {{0, 0}, {2, 3}, {5, 5}, {6, 5}, {6, 6}, {10, 1}, {22, 22}};

using SettingsTest = MoxcelE2eTest;

TEST_F(SettingsTest, ZoomSliderAndGridBoxRedrawTheBoard) {
    ClickCells(kCells);
    ASSERT_EQ(WaitForBoard("cells-drawn", kCells, {15, true}), "");

    Click(zoomBarAt(25));
    EXPECT_EQ(WaitForBoard("zoom-25", kCells, {25, true}), "");

    Click(kGridBox);
    EXPECT_EQ(WaitForBoard("zoom-25-without-grid", kCells, {25, false}), "");

    // Dragging the thumb from its place at 25 down to the bar's left end.
    ASSERT_TRUE(drag({zoomBarAt(25), zoomBarAt(15), zoomBarAt(5)}));
    EXPECT_EQ(WaitForBoard("zoom-5-without-grid", kCells, {5, false}), "");

    Click(kGridBox);
    EXPECT_EQ(WaitForBoard("zoom-5", kCells, {5, true}), "");
}

} // namespace
} // namespace e2e
