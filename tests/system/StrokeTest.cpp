// SPDX-License-Identifier: MIT
// Strokes without gaps: two samples of a drag in cells that do not touch make the cells of the
// line between them too, in the order of the path, each with its two "MAKING ALIVE" lines and,
// with grid lines, the rectangle line of its drawing; at zooms 5 and 25 and at 1:4.

#include "engine/BoardFacts.h"
#include "tests/system/MouseEditing.h"

#include <cstdio>

namespace system_test {
namespace {

struct StrokeScale {
    BoardScale scale;
    // A sample's step, in cells, for a step of one: at 1:4 the next pixel is four cells on.
    int cellsPerStep;
};

const StrokeScale kStrokeScales[] = {{{5, 1}, 1}, {{25, 1}, 1}, {{1, 4}, 4}};

std::string rectLine(int x, int y, int z) {
    char line[128];
    std::snprintf(line, sizeof line, "BRect(left %.1f, top %.1f, right %.1f, bottom %.1f)",
                  double(x * z), double(y * z), double((x + 1) * z), double((y + 1) * z));
    return line;
}

class StrokeTest : public MouseEditingTest {
protected:
    // The screen point over the cell at the scale, the view at its origin (0, 0). At 1:N the
    // cell is the top-left one of a block, which a pixel names.
    static BPoint OnCell(int x, int y, BoardScale scale) {
        if (scale.cells > 1)
            return kBoardOrigin + BPoint(float(x / scale.cells), float(y / scale.cells));
        const float z = float(scale.pixels);
        return kBoardOrigin + BPoint(float(x) * z + z / 2, float(y) * z + z / 2);
    }

    // The lines a stroke writes for its cells, in order: two "MAKING ALIVE" for each, and its
    // rectangle's in the slider's range (grid lines on).
    static std::vector<std::string> LinesFor(const std::vector<std::pair<int, int>>& cells,
                                             BoardScale scale) {
        std::vector<std::string> lines;
        for (auto [x, y] : cells) {
            lines.insert(lines.end(), {kMakingAlive, kMakingAlive});
            if (scale.AllowsGrid())
                lines.push_back(rectLine(x, y, scale.pixels));
        }
        return lines;
    }
};

TEST_F(StrokeTest, TwoSamplesApartMakeTheLineBetweenThemInOrder) {
    for (const StrokeScale& at : kStrokeScales) {
        for (int apart : {1, 2, 15}) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, -1}}) {
                SCOPED_TRACE(::testing::Message()
                             << at.scale.pixels << " px, 1:" << at.scale.cells << ", " << apart
                             << " apart along " << dx << ", " << dy);
                ASSERT_TRUE(ShowAtScale(at.scale, B_ORIGIN));
                SetBoard({});
                ASSERT_TRUE(Settle());
                const int step = at.cellsPerStep;
                const std::pair<int, int> from = {2 * step, 17 * step};
                // The press, then the release: the queue holds both when the gesture samples.
                std::vector<std::pair<int, int>> path;
                for (int i = 0; i <= apart * step; ++i)
                    path.push_back({from.first + i * dx, from.second + i * dy});
                captureOutput();
                ASSERT_TRUE(app->boardWindow->Lock());
                display.Drag(OnCell(from.first, from.second, at.scale),
                             OnCell(path.back().first, path.back().second, at.scale), 4);
                app->boardWindow->Unlock();
                ASSERT_TRUE(Settle());
                EXPECT_EQ(linesOf(capturedOutput()), LinesFor(path, at.scale));
                ExpectBoards(Cells(path.begin(), path.end()));
            }
        }
    }
}

TEST_F(StrokeTest, ADragOfSeveralSamplesLeavesNoGap) {
    for (const StrokeScale& at : kStrokeScales) {
        for (int apart : {1, 2, 15}) {
            SCOPED_TRACE(::testing::Message() << at.scale.pixels << " px, 1:" << at.scale.cells
                                              << ", samples " << apart << " apart");
            ASSERT_TRUE(ShowAtScale(at.scale, B_ORIGIN));
            SetBoard({});
            ASSERT_TRUE(Settle());
            const int s = apart * at.cellsPerStep;
            const int x0 = at.cellsPerStep, y0 = at.cellsPerStep;
            // Across, down, then along the diagonal.
            const std::vector<std::pair<int, int>> samples = {
                {x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0 + 2 * s, y0 + 2 * s}};
            std::vector<std::pair<int, int>> path = {samples.front()};
            for (int i = 1; i <= s; ++i)
                path.push_back({x0 + i, y0});
            for (int i = 1; i <= s; ++i)
                path.push_back({x0 + s, y0 + i});
            for (int i = 1; i <= s; ++i)
                path.push_back({x0 + s + i, y0 + s + i});

            captureOutput();
            display.MoveMouse(OnCell(x0, y0, at.scale));
            display.Press(OnCell(x0, y0, at.scale));
            for (auto [x, y] : samples) {
                display.MoveMouse(OnCell(x, y, at.scale));
                ASSERT_TRUE(WaitUntilViewHolds(x, y)) << x << ", " << y;
            }
            display.Release(OnCell(samples.back().first, samples.back().second, at.scale));
            ASSERT_TRUE(Settle());
            ExpectBoards(Cells(path.begin(), path.end()));

            // A sample that finds the cell of the one before makes it again, as a slow drag
            // always did: once repeats are dropped, the lines are the path's, in its order.
            const std::vector<std::string> lines = linesOf(capturedOutput());
            const std::size_t perCell = at.scale.AllowsGrid() ? 3 : 2;
            ASSERT_EQ(lines.size() % perCell, 0u);
            std::vector<std::string> withoutRepeats;
            for (std::size_t i = 0; i < lines.size(); i += perCell) {
                const std::vector<std::string> cell(lines.begin() + i, lines.begin() + i + perCell);
                const bool repeat =
                    withoutRepeats.size() >= perCell &&
                    std::equal(cell.begin(), cell.end(), withoutRepeats.end() - perCell);
                if (!repeat || !at.scale.AllowsGrid())
                    withoutRepeats.insert(withoutRepeats.end(), cell.begin(), cell.end());
            }
            if (at.scale.AllowsGrid())
                EXPECT_EQ(withoutRepeats, LinesFor(path, at.scale));
            else
                EXPECT_GE(lines.size(), LinesFor(path, at.scale).size());
        }
    }
}

} // namespace
} // namespace system_test
