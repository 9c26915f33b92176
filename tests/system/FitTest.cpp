// SPDX-License-Identifier: MIT
// Fit (the F key): the largest scale up to 25 pixels a cell that shows every live cell of the
// square, those cells in the middle of the view, the slider following; nothing on an empty
// board.

#include "platform/interface/Slider.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

// The middle of the 586 x 586 pixels the view shows.
constexpr float kMiddle = 293;

Cells rectangleOf(int left, int top, int width, int height) {
    Cells cells;
    for (int x = left; x < left + width; ++x) {
        cells.insert({x, top});
        cells.insert({x, top + height - 1});
    }
    for (int y = top; y < top + height; ++y) {
        cells.insert({left, y});
        cells.insert({left + width - 1, y});
    }
    return cells;
}

Cells joined(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

using FitTest = MoxcelTest;

TEST_F(FitTest, ShowsTheLiveCellsOfTheSquareWholeInTheMiddle) {
    // Cells beyond the edge lines are left out of the fit.
    const Cells outside = {{-5, 300}, {10005, 3}, {40, 10002}};
    struct Case {
        const char* what;
        Cells cells;
        BoardScale scale;
        // The board pixel that the view's middle shows.
        BPoint middle;
    };
    const Case cases[] = {
        {"one cell", {{3000, 7000}}, {25, 1}, {3000 * 25 + 12, 7000 * 25 + 12}},
        // 30 cells wide: 19 x 30 + 1 = 571 pixels fit, 20 x 30 + 1 = 601 do not.
        {"30 by 10", rectangleOf(100, 200, 30, 10), {19, 1}, {115 * 19, 205 * 19}},
        // 200 wide, 1001 pixels at zoom 5: 2 pixels a cell show 400 of the 586.
        {"wider than the view at zoom 5", rectangleOf(1000, 1000, 200, 50), {2, 1}, {2200, 2050}},
        // 5200 cells, from 2400 to 7599: 650 pixels at 1:8, 325 at 1:16.
        {"most of the square", rectangleOf(2400, 2400, 5200, 5200), {1, 16}, {312.5, 312.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard(joined(c.cells, outside));
        ASSERT_TRUE(ShowAtScale(pixelsPerCell(15), B_ORIGIN));
        ASSERT_TRUE(TypeToBoard('f'));
        EXPECT_EQ(ViewScale(), c.scale);
        EXPECT_EQ(ZoomSliderValue(), std::max(5, c.scale.cells == 1 ? c.scale.pixels : 0));
        const BPoint origin = ViewOrigin();
        // Within a pixel of the middle, as the cells' middle may fall between pixels.
        EXPECT_NEAR(origin.x + kMiddle, c.middle.x, 1);
        EXPECT_NEAR(origin.y + kMiddle, c.middle.y, 1);
    }
}

TEST_F(FitTest, OnAnEmptyBoardDoesNothing) {
    // Only cells beyond the edge lines: none to fit.
    SetBoard({{-1, 40}, {10001, 10001}});
    ASSERT_TRUE(ShowAtScale(pixelsPerCell(12), BPoint(600, 800)));
    const BPoint origin = ViewOrigin();
    captureOutput();
    ASSERT_TRUE(TypeToBoard('F'));
    ASSERT_TRUE(TypeToBoard('f'));
    EXPECT_EQ(capturedOutput(), "") << "no redraw";
    EXPECT_EQ(ViewScale(), pixelsPerCell(12));
    EXPECT_EQ(ViewOrigin(), origin);
    EXPECT_EQ(ZoomSliderValue(), 12);
}

TEST_F(FitTest, AFitNearTheSquaresCornerStaysWithinTheScrollRange) {
    // The middle of a cell at (2, 3) cannot be brought to the view's middle: the view stops at
    // the board's corner.
    SetBoard({{2, 3}});
    ASSERT_TRUE(ShowAtScale(pixelsPerCell(7), BPoint(5000, 5000)));
    ASSERT_TRUE(TypeToBoard('f'));
    EXPECT_EQ(ViewScale(), pixelsPerCell(25));
    EXPECT_EQ(ViewOrigin(), BPoint(0, 0));
    EXPECT_TRUE(same_color(display.ScreenPixel(kBoardOrigin + BPoint(2 * 25 + 12, 3 * 25 + 12)),
                           kCellColor));
}

} // namespace
} // namespace system_test
