// SPDX-License-Identifier: MIT
// The board at every scale, from 25 pixels a cell down to 1:32: the steps of - and + with the
// slider and the anchor, the pixels of the cells, the cell under a pixel for the mouse, drops
// and pastes, and Ctrl with the wheel.

#include "engine/BoardFacts.h"
#include "platform/interface/Slider.h"
#include "platform/server/headless/MemoryClipboard.h"
#include "tests/system/MoxcelTest.h"

#include <cmath>
#include <cstdint>

namespace system_test {
namespace {

// The board view shows 586 x 586 pixels in a window of its first size.
constexpr float kVisible = 586;

std::int64_t floorDivision(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// How far the board square reaches in pixels at the scale: the cells 0 to 10000, and in the
// zoom slider's range the grid line after the last.
float contentLength(BoardScale scale) {
    if (scale.cells > 1)
        return float(10000 / scale.cells + 1);
    return float(10001 * scale.pixels + (scale.pixels >= 5 ? 1 : 0));
}

float farthestOrigin(BoardScale scale) {
    return std::max(0.0f, contentLength(scale) - kVisible);
}

// The scroll origin along one axis that shows `cell` at the view's corner, as far as the range
// allows.
float originShowing(std::int64_t cell, BoardScale scale) {
    const float wanted =
        scale.cells > 1 ? float(floorDivision(cell, scale.cells)) : float(cell * scale.pixels);
    return std::min(wanted, farthestOrigin(scale));
}

// The cell a click at a board pixel makes.
std::int64_t cellUnder(std::int64_t pixel, BoardScale scale) {
    if (scale.cells > 1)
        return pixel * scale.cells;
    if (scale.pixels < 5)
        return floorDivision(pixel, scale.pixels);
    // A grid line's pixel belongs to the cell before it; the division truncates toward zero.
    return (pixel - 1) / scale.pixels;
}

// What the board view shows at a board pixel, grid lines on: at 1:N a pixel in the cells'
// colour when any cell lies in its block; else the cell that takes the pixel, and in the zoom
// slider's range the grid lines on every multiple of the cell size.
rgb_color expectedPixel(const Cells& cells, BoardScale scale, std::int64_t x, std::int64_t y) {
    if (scale.cells > 1) {
        for (auto [cx, cy] : cells) {
            if (floorDivision(cx, scale.cells) == x && floorDivision(cy, scale.cells) == y)
                return kCellColor;
        }
        return kBackground;
    }
    if (scale.pixels >= 5 && (x % scale.pixels == 0 || y % scale.pixels == 0))
        return kGridColor;
    const bool alive =
        cells.count({int(floorDivision(x, scale.pixels)), int(floorDivision(y, scale.pixels))});
    return alive ? kCellColor : kBackground;
}

class BoardScaleTest : public MoxcelTest {
protected:
    // Every pixel of the board view is what the cells make it at the scale, at the origin.
    void ExpectViewPixels(const Cells& cells, BoardScale scale, BPoint origin) {
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->boardWindow);
        ASSERT_TRUE(pixels.has_value());
        int mismatches = 0;
        for (int y = 0; y < int(kVisible) && mismatches < 5; ++y) {
            for (int x = 0; x < int(kVisible) && mismatches < 5; ++x) {
                const rgb_color wanted = expectedPixel(cells, scale, std::int64_t(origin.x) + x,
                                                       std::int64_t(origin.y) + y);
                const rgb_color actual = platform::unpack_color(pixels->Pixel(x, y));
                if (!same_color(actual, wanted)) {
                    ADD_FAILURE() << "view pixel " << x << ", " << y << " is " << int(actual.red)
                                  << "," << int(actual.green) << "," << int(actual.blue);
                    ++mismatches;
                }
            }
        }
    }
};

TEST_F(BoardScaleTest, MinusStepsDownTo1To32AndPlusBackKeepingTheTopLeftCell) {
    ASSERT_TRUE(SetSliderValue(app->zoomSlider, 25));
    // Cell (4000, 3000) at the top-left; most small scales cannot scroll that far.
    app->boardWindow->Lock();
    app->lifeView->ScrollTo(BPoint(4000 * 25, 3000 * 25));
    app->boardWindow->Unlock();
    ASSERT_TRUE(Settle());

    auto expectStep = [&](std::size_t index) {
        const BoardScale scale = kBoardScales[index];
        SCOPED_TRACE(::testing::Message() << scale.pixels << " px, 1:" << scale.cells);
        EXPECT_EQ(ViewScale(), scale);
        const int32 slider = scale.cells == 1 && scale.pixels >= 5 ? scale.pixels : 5;
        EXPECT_EQ(ZoomSliderValue(), slider);
        EXPECT_EQ(zoom.load(), slider);
        EXPECT_EQ(ViewOrigin(), BPoint(originShowing(4000, scale), originShowing(3000, scale)));
    };
    const std::size_t last = kBoardScales.size() - 1;
    for (std::size_t index = last; index-- > 0;) {
        ASSERT_TRUE(TypeToBoard('-'));
        expectStep(index);
    }
    // At 1:32 the whole square shows, and - goes no further.
    EXPECT_EQ(ViewOrigin(), BPoint(0, 0));
    EXPECT_EQ(contentLength(ViewScale()), 313);
    ASSERT_TRUE(TypeToBoard('-'));
    expectStep(0);
    for (std::size_t index = 1; index <= last; ++index) {
        ASSERT_TRUE(TypeToBoard(index % 2 == 0 ? '+' : '='));
        expectStep(index);
    }
    EXPECT_EQ(ViewOrigin(), BPoint(100000, 75000));
}

TEST_F(BoardScaleTest, EveryScaleShowsTheCellsWhereTheTableSaysAtBothEnds) {
    // Cells on the borders of blocks of 2 to 32, on the edge lines, beyond them, and an entry
    // made at (10000, 40), whose key is (0, 41)'s: it shows at column 10000 only.
    const Cells cells = {{0, 0},      {1, 0},         {31, 1},      {32, 1},       {33, 2},
                         {63, 3},     {64, 3},        {7, 8},       {8, 8},        {15, 9},
                         {16, 9},     {-1, 5},        {5, -1},      {-1, -1},      {10000, 40},
                         {9999, 17},  {10000, 10000}, {9984, 9999}, {9983, 10000}, {10001, 20},
                         {20, 10001}, {10002, 10002}};
    SetBoard(cells);
    for (const BoardScale scale : kBoardScales) {
        SCOPED_TRACE(::testing::Message() << scale.pixels << " px, 1:" << scale.cells);
        ASSERT_TRUE(ShowAtScale(scale, B_ORIGIN));
        ASSERT_EQ(ViewOrigin(), BPoint(0, 0));
        ExpectViewPixels(cells, scale, B_ORIGIN);
        ASSERT_TRUE(TypeToBoard(B_END));
        const BPoint farEnd(farthestOrigin(scale), farthestOrigin(scale));
        ASSERT_EQ(ViewOrigin(), farEnd);
        ExpectViewPixels(cells, scale, farEnd);
        ASSERT_TRUE(TypeToBoard(B_HOME));
    }
}

TEST_F(BoardScaleTest, AClickMakesTheCellThatTheTableGivesForItsPixel) {
    // View pixels along x on block and cell borders, and the view's last one.
    const float pixels[] = {0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 31, 32, 33, 585};
    const float row = 40;
    for (const BoardScale scale : kBoardScales) {
        SCOPED_TRACE(::testing::Message() << scale.pixels << " px, 1:" << scale.cells);
        ASSERT_TRUE(ShowAtScale(scale, BPoint(9000, 9000)));
        const BPoint origin = ViewOrigin();
        for (float x : pixels) {
            SCOPED_TRACE(::testing::Message() << "at view pixel " << x);
            SetBoard({});
            ASSERT_TRUE(Settle());
            display.Click(kBoardOrigin + BPoint(x, row));
            ASSERT_TRUE(Settle());
            const Cells expected = {{int(cellUnder(std::int64_t(origin.x + x), scale)),
                                     int(cellUnder(std::int64_t(origin.y + row), scale))}};
            EXPECT_EQ(cellsOf(World()), expected);
            EXPECT_EQ(cellsOf(ViewWorld()), expected);
        }
    }
}

TEST_F(BoardScaleTest, ADragPastTheLeftEdgeAtASmallScaleFollowsTheTable) {
    // At 1:4 the pixel -3 left of the view shows the block from cell -12, at 3 pixels a cell
    // the cell -1.
    for (const auto& [scale, cell] :
         {std::pair{BoardScale{1, 4}, -12}, std::pair{BoardScale{3, 1}, -1}}) {
        SCOPED_TRACE(::testing::Message() << scale.pixels << " px, 1:" << scale.cells);
        ASSERT_TRUE(ShowAtScale(scale, B_ORIGIN));
        SetBoard({});
        ASSERT_TRUE(Settle());
        app->boardWindow->Lock();
        display.Drag(kBoardOrigin + BPoint(1, 50), kBoardOrigin + BPoint(-3, 50), 2);
        app->boardWindow->Unlock();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(cellsOf(World()).count({cell, int(cellUnder(50, scale))}), 1u)
            << ::testing::PrintToString(cellsOf(World()));
    }
}

TEST_F(BoardScaleTest, DropsAndPastesLandOnTheCellUnderThePointer) {
    platform::MemoryClipboard& clipboard = display.Server().ClipboardInMemory();
    for (const BoardScale scale : {BoardScale{1, 4}, BoardScale{2, 1}, BoardScale{1, 32}}) {
        SCOPED_TRACE(::testing::Message() << scale.pixels << " px, 1:" << scale.cells);
        ASSERT_TRUE(ShowAtScale(scale, BPoint(2000, 2000)));
        const BPoint origin = ViewOrigin();
        const BPoint dropAt(101, 57), pasteAt(33, 250);
        auto cellAtView = [&](BPoint at) {
            return std::pair{int(cellUnder(std::int64_t(origin.x + at.x), scale)),
                             int(cellUnder(std::int64_t(origin.y + at.y), scale))};
        };

        SetBoard({});
        ASSERT_TRUE(display.Server().InjectDrop(kBoardOrigin + dropAt, {{}, "#Life 1.06\n0 0\n"}));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(cellsOf(World()), (Cells{cellAtView(dropAt)}));

        SetBoard({});
        clipboard.SetText("#Life 1.06\n0 0\n");
        display.MoveMouse(kBoardOrigin + pasteAt);
        ASSERT_TRUE(TypeToBoard('v', B_CONTROL_KEY));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(cellsOf(World()), (Cells{cellAtView(pasteAt)}));
    }
}

TEST_F(BoardScaleTest, CtrlWithTheWheelZoomsKeepingTheCellUnderThePointer) {
    // Far from the edges, so that every scale can keep the cell in its place.
    SetBoard({{5000, 4000}});
    ASSERT_TRUE(ShowAtScale(pixelsPerCell(15), BPoint(4980, 3985)));
    // The pointer over the middle of cell (5000, 4000).
    const BPoint pointer = kBoardOrigin + BPoint(20 * 15 + 7, 15 * 15 + 7);
    auto cellUnderPointer = [&] {
        const BPoint board = pointer - kBoardOrigin + ViewOrigin();
        const BoardScale scale = ViewScale();
        return std::pair{int(std::floor(board.x * scale.cells / scale.pixels)),
                         int(std::floor(board.y * scale.cells / scale.pixels))};
    };
    ASSERT_EQ(cellUnderPointer(), (std::pair{5000, 4000}));
    struct Step {
        float notches;
        BoardScale scale;
    };
    // Up zooms in, down out, a step a notch.
    const Step steps[] = {{-1, {16, 1}}, {-2, {18, 1}}, {1, {17, 1}}, {9, {8, 1}},
                          {4, {4, 1}},   {3, {1, 1}},   {2, {1, 4}},  {-6, {5, 1}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.notches << " notches");
        for (int turned = 0; turned < int(std::fabs(step.notches)); ++turned)
            display.TurnWheel(pointer, {0, step.notches < 0 ? -1.0f : 1.0f}, B_CONTROL_KEY);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(ViewScale(), step.scale);
        EXPECT_EQ(ZoomSliderValue(), std::max(5, step.scale.cells == 1 ? step.scale.pixels : 0));
        // At 1:4 the pointer's pixel shows a block: the cell is one of its four.
        const auto [x, y] = cellUnderPointer();
        EXPECT_EQ(floorDivision(x, step.scale.cells), floorDivision(5000, step.scale.cells));
        EXPECT_EQ(floorDivision(y, step.scale.cells), floorDivision(4000, step.scale.cells));
    }
    // Without Ctrl the wheel scrolls as before.
    const BPoint before = ViewOrigin();
    display.TurnWheel(pointer, {0, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ViewOrigin(), before + BPoint(0, 48));
}

TEST_F(BoardScaleTest, TheSliderTakesTheScaleBackFromBelowItsRange) {
    ASSERT_TRUE(ShowAtScale({1, 8}, BPoint(800, 1600)));
    EXPECT_EQ(ZoomSliderValue(), 5);
    ASSERT_TRUE(SetSliderValue(app->zoomSlider, 10));
    EXPECT_EQ(ViewScale(), pixelsPerCell(10));
    EXPECT_EQ(zoom.load(), 10);
    // The top-left cell kept: pixel 100 at 1:8 showed cell 800 on.
    EXPECT_EQ(ViewOrigin(), BPoint(8000, 16000));
}

} // namespace
} // namespace system_test
