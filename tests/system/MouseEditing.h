// SPDX-License-Identifier: MIT
#pragma once

// What the mouse editing tests share: the board's geometry at the first zoom, and drags driven
// one sample at a time.

#include "platform/interface/Button.h"
#include "tests/system/MoxcelTest.h"

#include <cstdio>
#include <string>
#include <vector>

namespace system_test {

inline constexpr int32 kZoom = 15;

// The screen point of a pixel of the board view, which may lie outside the view.
inline BPoint boardPixel(float x, float y) {
    return kBoardOrigin + BPoint(x, y);
}

// The line Draw writes, with grid lines on, when it draws the rectangle of a cell.
inline std::string cellRectLine(int x, int y) {
    char line[128];
    std::snprintf(line, sizeof line, "BRect(left %.1f, top %.1f, right %.1f, bottom %.1f)",
                  double(x * kZoom), double(y * kZoom), double((x + 1) * kZoom),
                  double((y + 1) * kZoom));
    return line;
}

class MouseEditingTest : public MoxcelTest {
protected:
    void ExpectBoards(const Cells& expected) {
        EXPECT_EQ(cellsOf(World()), expected);
        EXPECT_EQ(cellsOf(ViewWorld()), expected);
    }

    // A primary-button drag through the cells, one move per cell, each waited for until the
    // gesture has sampled it.
    void DragThrough(const std::vector<std::pair<int, int>>& path) {
        const auto [firstX, firstY] = path.front();
        display.MoveMouse(CellCentre(firstX, firstY));
        display.Press(CellCentre(firstX, firstY));
        ASSERT_TRUE(WaitUntilViewHolds(firstX, firstY));
        for (auto [x, y] : path) {
            display.MoveMouse(CellCentre(x, y));
            ASSERT_TRUE(WaitUntilViewHolds(x, y)) << x << ", " << y;
        }
        const auto [lastX, lastY] = path.back();
        display.Release(CellCentre(lastX, lastY));
        ASSERT_TRUE(Settle());
    }

    void ClickStartStop() {
        ClickControl(app->startButton);
        ASSERT_TRUE(Settle());
    }
};

} // namespace system_test
