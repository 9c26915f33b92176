// SPDX-License-Identifier: MIT
#include "view/VisibleCells.h"

#include "platform/render/Painter.h"
#include "view/CellGeometry.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Place = std::pair<float, float>;

constexpr uint32 kCellPixel = 0x7378b8;

struct DrawCase {
    std::string name;
    // In the order they are made alive: of two aliased places, the first one stays.
    std::vector<Place> cells;
    BRect area;
    int32 zoom;
    bool grid;
    // Pixels (view coordinates) that the case's cells must paint, and must leave alone: the
    // case is about cells that show, and about aliased places that must not.
    std::vector<BPoint> shown;
    std::vector<BPoint> hidden;
    // More than 1: one pixel for a block of that many cells on a side (zoom then 1).
    int32 cellsPerPixel = 1;
};

BoardScale scaleOf(const DrawCase& c) {
    return {c.zoom, c.cellsPerPixel};
}

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

// The cells of the case among a few thousand scattered over the board square, far from most
// areas, with a few in every band of rows.
Board boardOf(const DrawCase& c) {
    Board board;
    for (auto [x, y] : c.cells)
        board[LPoint(x, y)].alive = true;
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i)
        board[LPoint(float(random() % 10001), float(random() % 10001))].alive = true;
    return board;
}

// The pixels of `area` after filling the cell of every point that `walk` gives, clipped to the
// area as an update of the board view is.
template <class Walk>
platform::PixelBuffer paint(const DrawCase& c, Walk walk) {
    const int32 width = int32(c.area.right - c.area.left) + 1;
    const int32 height = int32(c.area.bottom - c.area.top) + 1;
    platform::PixelBuffer pixels(width, height);
    platform::Painter painter(pixels);
    painter.SetOrigin(-int32(c.area.left), -int32(c.area.top));
    rgb_color cellColor = {0x73, 0x78, 0xb8, 255};
    walk([&](const LPoint& point) {
        painter.FillRect(cellRect(point, scaleOf(c), c.grid), cellColor);
    });
    return pixels;
}

class VisibleCellsTest : public testing::TestWithParam<DrawCase> {};

// Filling only the cells found by key leaves exactly the pixels that filling every entry of the
// board does, and skips most of the board.
TEST_P(VisibleCellsTest, FindsEveryCellThatShows) {
    const DrawCase& c = GetParam();
    const Board board = boardOf(c);

    const platform::PixelBuffer everyEntry = paint(c, [&](auto fill) {
        for (const auto& [point, entry] : board)
            fill(point);
    });
    std::size_t visited = 0;
    const platform::PixelBuffer found = paint(c, [&](auto fill) {
        visitCellsMeeting(board, c.area, scaleOf(c), [&](const LPoint& point) {
            ++visited;
            fill(point);
        });
    });

    int mismatches = 0;
    for (int32 y = 0; y < everyEntry.Height(); ++y) {
        for (int32 x = 0; x < everyEntry.Width(); ++x) {
            if (found.Pixel(x, y) != everyEntry.Pixel(x, y) && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel " << x + int32(c.area.left) << ", " << y + int32(c.area.top)
                              << " differs";
            }
        }
    }
    auto pixelAt = [&](BPoint where) {
        return everyEntry.Pixel(int32(where.x - c.area.left), int32(where.y - c.area.top));
    };
    for (BPoint where : c.shown)
        EXPECT_EQ(pixelAt(where), kCellPixel) << "at " << where.x << ", " << where.y;
    for (BPoint where : c.hidden)
        EXPECT_NE(pixelAt(where), kCellPixel) << "at " << where.x << ", " << where.y;
    EXPECT_LT(visited, board.size() / 4);
}

// Column -1 and row -1 touch the view's first pixel column and row only without grid lines.
const std::vector<Place> kAroundTheOrigin = {
    {0, 0},
    {1, 0},
    {0, 1},
    {-1, 0},
    {0, -1},
    {-1, -1},
    {-1, 20},
    {20, -1},
    {-2, 30},
    {30, -2},
    {39, 39},
    {40, 12},
    {12, 40},
    {41, 41},
    // (-1, 10) is the entry made under (9999, 9), and stays there; (9999, 11) the one made
    // under (-1, 12), which shows at the view's left edge.
    {9999, 9},
    {-1, 10},
    {-1, 12},
    {9999, 11},
    // (10000, 4) is (0, 5): it shows at column 10000 only.
    {10000, 4},
    {0, 5}};

// Around the far corner the edge lines are x = 10000 and y = 10000, and column 10000 of one row
// is column 0 of the next.
const std::vector<Place> kAroundTheFarCorner = {
    {10000, 10000}, {9999, 9999},  {10001, 10001}, {10000, 9990}, {9990, 10000},
    {10002, 9995},  {10000, 9996}, {0, 9997},      {0, 9998},     {10000, 9997},
    {-1, 9993},     {9999, 9992},  {10040, 10040}};

// Beyond the square on every side, where keys fall among other rows'.
const std::vector<Place> kOutsideTheSquare = {{-10, -10}, {-20, 5},  {5, -20}, {-1, -1}, {-60, -60},
                                              {-5, 3},    {9995, 2}, {12, -1}, {-70, 2}};

// Dense rows cut by the area on both sides, so that the walk jumps over each row's rest.
std::vector<Place> denseRows() {
    std::vector<Place> cells;
    std::mt19937 random(9);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (random() % 3 == 0)
                cells.emplace_back(float(x), float(y));
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Culling, VisibleCellsTest,
    testing::Values(
        DrawCase{"OriginWithGridLines",
                 kAroundTheOrigin,
                 BRect(0, 0, 585, 585),
                 15,
                 true,
                 {{1, 1}, {16, 1}, {1, 16}},
                 {{0, 185}, {300, 0}, {1, 76}}},
        DrawCase{"OriginWithoutGridLines",
                 kAroundTheOrigin,
                 BRect(0, 0, 585, 585),
                 15,
                 false,
                 {{0, 0}, {0, 185}, {0, 300}, {300, 0}, {585, 585}, {0, 15}},
                 {{0, 152}, {0, 450}}},
        DrawCase{"OriginAtZoom5",
                 kAroundTheOrigin,
                 BRect(0, 0, 185, 185),
                 5,
                 false,
                 {{0, 102}, {0, 62}, {102, 0}, {2, 2}},
                 {{0, 52}, {2, 27}}},
        DrawCase{"FarCornerAtZoom5",
                 kAroundTheFarCorner,
                 BRect(49900, 49900, 50485, 50485),
                 5,
                 false,
                 {{50002, 50002},
                  {49997, 49997},
                  {50007, 50007},
                  {50002, 49952},
                  {49952, 50002},
                  {50012, 49977},
                  {50002, 49982},
                  {50202, 50202}},
                 {{50002, 49987}, {49997, 49962}}},
        DrawCase{"FarCornerAtZoom25WithGridLines",
                 kAroundTheFarCorner,
                 BRect(249500, 249500, 250085, 250085),
                 25,
                 true,
                 {{250010, 250010}, {249985, 249985}, {249760, 250010}, {250060, 249885}},
                 {{250010, 249935}, {249985, 249810}}},
        DrawCase{"OutsideTheSquare",
                 kOutsideTheSquare,
                 BRect(-300, -300, 285, 285),
                 15,
                 false,
                 {{-140, -140}, {-290, 80}, {80, -290}, {-10, -10}, {-70, 50}, {185, -10}},
                 {}},
        DrawCase{"WiderThanARowOfKeys",
                 {{0, 0}, {10000, 0}, {0, 1}, {11999, 3}, {5000, 7}},
                 BRect(0, 0, 60000, 40),
                 5,
                 false,
                 {{2, 2}, {50002, 2}, {59997, 17}, {25002, 37}},
                 {{2, 7}}},
        DrawCase{
            "DenseRowsCutOnBothSides", denseRows(), BRect(600, 100, 1185, 385), 5, true, {}, {}},
        // Below 5 pixels a cell: a cell's own pixels, and at 1:N its block's one pixel.
        DrawCase{"OriginAt1To4",
                 kAroundTheOrigin,
                 BRect(0, 0, 150, 150),
                 1,
                 false,
                 {{0, 0}, {9, 9}, {10, 3}, {3, 10}, {10, 10}},
                 {{2, 2}},
                 4},
        DrawCase{"FarCornerAt1To32",
                 kAroundTheFarCorner,
                 BRect(0, 300, 330, 330),
                 1,
                 false,
                 // (10000, 9997) is the entry made under (0, 9998): block (0, 312).
                 {{312, 312}, {313, 313}, {0, 312}},
                 {{312, 313}, {313, 312}},
                 32},
        DrawCase{"OutsideTheSquareAt3Pixels",
                 kOutsideTheSquare,
                 BRect(-300, -300, 285, 285),
                 3,
                 false,
                 {{-29, -29}, {-59, 16}, {-1, -1}},
                 {{-4, -4}}},
        DrawCase{"DenseRowsAt2Pixels", denseRows(), BRect(300, 40, 585, 190), 2, false, {}, {}},
        DrawCase{"WiderThanARowOfKeysAt1To16",
                 {{0, 0}, {10000, 0}, {0, 1}, {11999, 3}, {5000, 7}},
                 BRect(0, 0, 800, 10),
                 1,
                 false,
                 {{0, 0}, {625, 0}, {749, 0}, {312, 0}},
                 {{1, 0}},
                 16}),
    [](const testing::TestParamInfo<DrawCase>& param) { return param.param.name; });

} // namespace
