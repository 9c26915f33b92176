// SPDX-License-Identifier: MIT
// The board as drawn, pixel for pixel: cells, grid lines and colours at several zooms, and the
// update rectangle written out while grid lines are on.

#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "tests/system/MoxcelTest.h"

#include <sstream>

namespace system_test {
namespace {

const Cells kCells = {{0, 0}, {2, 3}, {3, 3}, {5, 1}};

class RenderingTest : public MoxcelTest {
protected:
    void SetZoom(int32 value) {
        const BPoint centre = CentreOf(app->zoomSlider);
        for (float x = 750 + 15; x <= 750 + 185 && app->zoomSlider->Value() != value; x += 1) {
            display.Click(BPoint(x, centre.y));
            ASSERT_TRUE(Settle());
        }
        ASSERT_EQ(app->zoomSlider->Value(), value);
        ASSERT_EQ(zoom.load(), value);
    }

    // Every pixel of the board view's top-left corner is what the cells, the grid lines and
    // the background make it.
    void ExpectBoardPixels(const Cells& cells, int32 cellSize, bool gridLines, rgb_color cell,
                           rgb_color background) {
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->boardWindow);
        ASSERT_TRUE(pixels.has_value());
        int mismatches = 0;
        for (int y = 0; y < 8 * cellSize && mismatches < 5; ++y) {
            for (int x = 0; x < 8 * cellSize && mismatches < 5; ++x) {
                rgb_color expected = background;
                if (gridLines && (x % cellSize == 0 || y % cellSize == 0))
                    expected = kGridColor;
                // With grid lines a cell keeps off its own lines and its neighbours'; without
                // them it covers cellSize + 1 pixels, up to its neighbours' first ones.
                const int inset = gridLines ? 1 : 0;
                for (auto [cx, cy] : cells) {
                    const int left = cx * cellSize, top = cy * cellSize;
                    if (x >= left + inset && x <= left + cellSize - inset && y >= top + inset &&
                        y <= top + cellSize - inset)
                        expected = cell;
                }
                const rgb_color actual = platform::unpack_color(pixels->Pixel(x, y));
                if (!same_color(actual, expected)) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is " << int(actual.red) << ","
                                  << int(actual.green) << "," << int(actual.blue);
                    ++mismatches;
                }
            }
        }
    }
};

TEST_F(RenderingTest, CellsAndGridLinesAtZoom15) {
    SetBoard(kCells);
    ASSERT_TRUE(Settle());
    ExpectBoardPixels(kCells, 15, true, kCellColor, kBackground);
}

TEST_F(RenderingTest, CellsWithoutGridLinesOverlapTheirNeighboursByOnePixel) {
    SetBoard(kCells);
    ClickControl(app->gridBox);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(grid.load());
    ExpectBoardPixels(kCells, 15, false, kCellColor, kBackground);
}

TEST_F(RenderingTest, OtherZooms) {
    SetBoard(kCells);
    for (int32 cellSize : {5, 25}) {
        SCOPED_TRACE(cellSize);
        SetZoom(cellSize);
        ASSERT_TRUE(Settle());
        ExpectBoardPixels(kCells, cellSize, true, kCellColor, kBackground);
    }
    ClickControl(app->gridBox);
    ASSERT_TRUE(Settle());
    ExpectBoardPixels(kCells, 25, false, kCellColor, kBackground);
}

TEST_F(RenderingTest, NewColoursRecolourCellsAndBackgroundAtOnce) {
    SetBoard(kCells);
    // A click on each colour control's upper part changes its colour.
    for (BColorControl* control : {app->frontColor, app->backColor}) {
        const int32 before = control->Value();
        const BPoint centre = CentreOf(control);
        for (float dx = -60; dx <= 60 && control->Value() == before; dx += 10) {
            display.Click(BPoint(centre.x + dx, centre.y - 20));
            ASSERT_TRUE(Settle());
        }
        ASSERT_NE(control->Value(), before);
    }
    const rgb_color front = app->frontColor->ValueAsColor();
    const rgb_color back = app->backColor->ValueAsColor();
    ASSERT_FALSE(same_color(front, kCellColor));
    ASSERT_FALSE(same_color(back, kBackground));
    ExpectBoardPixels(kCells, 15, true, front, back);
}

// The view fills only the cells that can show, found by key; cells left of and above the
// view, cells far away whose keys fall among the view's rows, and aliased entries kept under
// their first places show exactly as if every entry were filled.
TEST_F(RenderingTest, CellsBeyondTheEdgesAndAliasedEntriesShowWhereTheyAre) {
    // (-1, 5) and (9999, 4) are one entry, made under (-1, 5); (10000, 2) and (0, 3) one, made
    // under (0, 3); (-3, 7) is (9997, 6) and shows nowhere in the view.
    const Cells cells = {{-1, 5},  {9999, 4}, {0, 3}, {10000, 2}, {-3, 7},      {2, -1},
                         {-1, -1}, {-1, 0},   {4, 4}, {7, 0},     {5000, 5000}, {9999, 9999}};
    SetBoard(cells);
    ClickControl(app->gridBox);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(grid.load());
    acquire_sem(life_sem);
    const Cells kept = cellsOf(app->lifeView->viewWorld);
    release_sem(life_sem);
    ASSERT_EQ(kept, (Cells{{-1, 5},
                           {0, 3},
                           {-3, 7},
                           {2, -1},
                           {-1, -1},
                           {-1, 0},
                           {4, 4},
                           {7, 0},
                           {5000, 5000},
                           {9999, 9999}}));
    ExpectBoardPixels(kept, 15, false, kCellColor, kBackground);
}

TEST_F(RenderingTest, TheUpdateRectangleIsWrittenOnlyWithGridLines) {
    captureOutput();
    SetBoard(kCells);
    ASSERT_TRUE(Settle());
    const std::string withGrid = capturedOutput();
    EXPECT_NE(withGrid.find("BRect(left 0.0, top 0.0, right 585.0, bottom 585.0)\n"),
              std::string::npos)
        << withGrid;

    ClickControl(app->gridBox);
    ASSERT_TRUE(Settle());
    captureOutput();
    SetBoard(Cells{{4, 4}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(capturedOutput(), "");
}

} // namespace
} // namespace system_test
