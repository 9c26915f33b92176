// SPDX-License-Identifier: MIT
// Placing the built-in patterns through the chooser: each row's "Choose", "Cancel", several
// choosers at once, and a choice that has to wait for a mouse gesture.

#include "platform/interface/Button.h"
#include "tests/system/BuiltInPatternCells.h"
#include "tests/system/MoxcelTest.h"

#include <algorithm>
#include <climits>
#include <ostream>

namespace system_test {
namespace {

constexpr const char* kChooserTitle = "Moxcel Pattern Select";

Cells unionOf(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class ChooserTest : public MoxcelTest {
protected:
    BMessenger OpenChooser() { return OpenWindowWith(app->specialButton, kChooserTitle); }

    // Clicks the button of row k (0 is "Cancel") and returns what was written meanwhile.
    std::string ClickRow(const BMessenger& chooser, int k) {
        const std::string name = "Pat" + std::to_string(k) + "Button";
        const BPoint centre = CentreOfViewIn(chooser, name.c_str());
        EXPECT_GE(centre.x, 0) << name;
        captureOutput();
        display.Click(centre);
        EXPECT_TRUE(Settle());
        return capturedOutput();
    }

    void ExpectBoards(const Cells& expected) {
        const Board now = World();
        EXPECT_EQ(cellsOf(now), expected);
        EXPECT_EQ(cellsOf(ViewWorld()), expected);
        for (const auto& [point, entry] : now)
            EXPECT_TRUE(entry.alive) << point.x << ", " << point.y;
    }

    // The board window's pixels at the middle of every cell of the box around `cells`: the
    // cell colour exactly where `live` holds a cell.
    void ExpectShown(const Cells& cells, const Cells& live) {
        int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        for (auto [x, y] : cells) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        const int z = zoom.load();
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const rgb_color pixel =
                    display.WindowPixel(app->boardWindow, BPoint(x * z + z / 2, y * z + z / 2));
                EXPECT_TRUE(same_color(pixel, live.count({x, y}) ? kCellColor : kBackground))
                    << x << ", " << y;
            }
        }
    }
};

struct Row {
    int number;
    // "MAKING ALIVE" lines of one placement: two per cell.
    int lines;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "pattern " << row.number;
}

class ChoosingTest : public ChooserTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ChoosingTest, ChoosePlacesThePatternOnTopOfTheBoardAndClosesOnlyItsChooser) {
    const int number = GetParam().number;
    const int lines = GetParam().lines;
    // (11, 10) is a cell of most patterns too.
    const Cells before = {{0, 0}, {11, 10}, {60, 30}, {-2, -2}};
    SetBoard(before);
    ASSERT_TRUE(Settle());
    const BMessenger lower = OpenChooser();
    const BMessenger upper = OpenChooser();
    ASSERT_TRUE(IsOpen(lower));
    ASSERT_TRUE(IsOpen(upper));

    const std::string first = ClickRow(upper, number);
    EXPECT_TRUE(WaitUntilGone(upper));
    EXPECT_TRUE(IsOpen(lower));
    EXPECT_EQ(countLines(first, kMakingAlive), lines);
    const Cells expected = unionOf(before, builtInPatternCells(number));
    ExpectBoards(expected);
    ExpectShown(builtInPatternCells(number), expected);

    // Placed again: the same board, and the same lines again.
    const std::string second = ClickRow(lower, number);
    EXPECT_TRUE(WaitUntilGone(lower));
    EXPECT_EQ(countLines(second, kMakingAlive), lines);
    ExpectBoards(expected);
    EXPECT_TRUE(WindowsTitled(kChooserTitle).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryRow, ChoosingTest,
                         ::testing::Values(Row{1, 14}, Row{2, 16}, Row{3, 18}, Row{4, 10},
                                           Row{5, 18}, Row{6, 16}, Row{7, 20}, Row{8, 72},
                                           Row{9, 104}),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return "Pat" + std::to_string(row.param.number);
                         });

TEST_F(ChooserTest, CancelClosesTheChooserAndChangesNothing) {
    const Cells before = {{10, 10}, {11, 11}, {40, 2}};
    SetBoard(before);
    ASSERT_TRUE(Settle());
    const BMessenger chooser = OpenChooser();
    ASSERT_TRUE(IsOpen(chooser));
    EXPECT_EQ(ClickRow(chooser, 0), "");
    EXPECT_TRUE(WaitUntilGone(chooser));
    ExpectBoards(before);
}

TEST_F(ChooserTest, EscapeDoesWhatCancelDoesAndOtherKeysDoNot) {
    const Cells before = {{10, 10}, {11, 11}};
    SetBoard(before);
    ASSERT_TRUE(Settle());
    const BMessenger chooser = OpenChooser();
    ASSERT_TRUE(IsOpen(chooser));
    // Shown last, the chooser has the keyboard: the keys typed go to it.
    for (uint32 key : {uint32(B_ENTER), uint32('x')}) {
        ASSERT_TRUE(display.TypeKey(key));
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(IsOpen(chooser)) << "key " << key;
    }
    ASSERT_TRUE(display.TypeKey(B_ESCAPE, B_SHIFT_KEY));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(IsOpen(chooser)) << "Shift+Escape is no shortcut";
    ASSERT_TRUE(display.TypeKey(B_ESCAPE));
    EXPECT_TRUE(WaitUntilGone(chooser));
    ExpectBoards(before);
}

TEST_F(ChooserTest, AChoiceDuringAMouseGestureWaitsForItsEnd) {
    const BMessenger chooser = OpenChooser();
    ASSERT_TRUE(IsOpen(chooser));
    // The board window keeps the mouse while a button is held on it, so the choice comes from
    // the keyboard: Tab to row 4's button, then Space.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(TypeKeyTo(chooser, B_TAB));
    ASSERT_TRUE(Settle());
    BWindow* window = LockWindow(chooser);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->CurrentFocus(), nullptr);
    EXPECT_STREQ(window->CurrentFocus()->Name(), "Pat4Button");
    window->Unlock();

    // Left of the chooser, which covers the board's middle.
    const std::pair<int, int> drawn = {5, 30};
    display.MoveMouse(CellCentre(drawn.first, drawn.second));
    display.Press(CellCentre(drawn.first, drawn.second));
    ASSERT_TRUE(WaitUntilViewHolds(drawn.first, drawn.second));
    ASSERT_TRUE(TypeKeyTo(chooser, B_SPACE));
    // The chooser waits for compute_sem inside its dispatch, holding its lock: IsOpen() would
    // wait for it too.
    ASSERT_TRUE(WaitForWaiters(compute_sem, 1));
    EXPECT_TRUE(chooser.IsValid());
    EXPECT_EQ(cellsOf(ViewWorld()), Cells{drawn});

    display.Release(CellCentre(drawn.first, drawn.second));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WaitUntilGone(chooser));
    const Cells expected = unionOf({drawn}, builtInPatternCells(4));
    ExpectBoards(expected);
    ExpectShown(builtInPatternCells(4), expected);
}

} // namespace
} // namespace system_test
