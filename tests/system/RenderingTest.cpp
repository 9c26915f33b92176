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

// A pixel of the board view, by its place in the view, and what it shows.
struct ViewPixel {
    int x, y;
    rgb_color color;
};

TEST_F(RenderingTest, CellsAndGridLinesAtEachZoom) {
    struct Case {
        int32 zoom;
        bool gridLines;
        // Pixels at the cells' borders, worked out by hand: (0, 0) and the pair (2, 3) and
        // (3, 3) side by side, with the empty (1, 3) and (4, 3) beside them.
        std::vector<ViewPixel> pixels;
    };
    const Case cases[] = {
        // With grid lines a cell keeps off the lines on either side of it.
        {15,
         true,
         {{0, 0, kGridColor},
          {1, 1, kCellColor},
          {14, 14, kCellColor},
          {15, 15, kGridColor},
          {16, 16, kBackground},
          {29, 50, kBackground},
          {30, 50, kGridColor},
          {31, 50, kCellColor},
          {44, 50, kCellColor},
          {45, 50, kGridColor},
          {46, 50, kCellColor},
          {59, 59, kCellColor},
          {60, 50, kGridColor},
          {61, 50, kBackground}}},
        // Without them it covers both its edges, and a neighbour's first column is its last.
        {15,
         false,
         {{0, 0, kCellColor},
          {15, 15, kCellColor},
          {16, 15, kBackground},
          {15, 16, kBackground},
          {29, 50, kBackground},
          {30, 50, kCellColor},
          {45, 50, kCellColor},
          {60, 60, kCellColor},
          {61, 50, kBackground}}},
        {5,
         true,
         {{0, 0, kGridColor},
          {1, 1, kCellColor},
          {4, 4, kCellColor},
          {5, 5, kGridColor},
          {6, 6, kBackground},
          {14, 16, kCellColor},
          {15, 16, kGridColor},
          {16, 16, kCellColor},
          {19, 19, kCellColor},
          {20, 16, kGridColor},
          {21, 16, kBackground}}},
        {25,
         true,
         {{0, 0, kGridColor},
          {1, 1, kCellColor},
          {24, 24, kCellColor},
          {25, 25, kGridColor},
          {26, 26, kBackground},
          {74, 80, kCellColor},
          {75, 80, kGridColor},
          {76, 80, kCellColor},
          {99, 99, kCellColor},
          {100, 80, kGridColor},
          {101, 80, kBackground}}},
        {25,
         false,
         {{0, 0, kCellColor},
          {25, 25, kCellColor},
          {26, 26, kBackground},
          {49, 80, kBackground},
          {50, 80, kCellColor},
          {75, 80, kCellColor},
          {100, 100, kCellColor},
          {101, 80, kBackground}}},
    };
    SetBoard(kCells);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (c.gridLines ? "" : ", no grid"));
        SetZoom(c.zoom);
        if (grid.load() != c.gridLines)
            ClickControl(app->gridBox);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(grid.load(), c.gridLines);
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->boardWindow);
        ASSERT_TRUE(pixels.has_value());
        for (const ViewPixel& pixel : c.pixels) {
            const rgb_color shown = platform::unpack_color(pixels->Pixel(pixel.x, pixel.y));
            EXPECT_TRUE(same_color(shown, pixel.color))
                << "pixel " << pixel.x << ", " << pixel.y << " is " << int(shown.red) << ","
                << int(shown.green) << "," << int(shown.blue);
        }
        ExpectBoardPixels(kCells, c.zoom, c.gridLines, kCellColor, kBackground);
    }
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
