// SPDX-License-Identifier: MIT
// Full speed in the real program: a field of 100 000 cells runs at least four times as many
// generations a second as at speed 9. The generations are counted from the board itself,
// copied out with Ctrl+C after each run and checked, cell for cell, against the test's own
// Life rule.

#include "patterns/text/PatternReader.h"
#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/Xclip.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace e2e {
namespace {

// 20 000 gliders, all flying towards growing x and y, 8 cells apart: they never meet, so the
// field after n generations is each glider's n-th generation, wherever it started.
constexpr int kGlidersAcross = 160;
constexpr int kGlidersDown = 125;
constexpr int kSpacing = 8;
const Cells kGlider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
// How long each run lasts, measured from the key that starts it to the key that stops it.
constexpr std::chrono::seconds kRunLength{3};
const ScreenPoint kStartButton = panelMiddle(15, 560, 185, 590);
const platform::IntRect kStartButtonFrame = platform::IntRect{15, 560, 185, 590}.Offset(750, 100);

Cell topLeftOf(const Cells& cells) {
    Cell corner = *cells.begin();
    for (auto [x, y] : cells)
        corner = {std::min(corner.first, x), std::min(corner.second, y)};
    return corner;
}

// The field with each glider advanced `generations`, its first glider's box at `corner` at
// generation 0.
Cells fieldAfter(int generations, Cell corner) {
    // Stepped where it is, the glider moves as it does in the field.
    Cells glider = kGlider;
    for (int n = 0; n < generations; ++n)
        glider = nextGeneration(glider);
    Cells field;
    for (int row = 0; row < kGlidersDown; ++row) {
        for (int column = 0; column < kGlidersAcross; ++column) {
            for (auto [x, y] : glider)
                field.insert(
                    {corner.first + column * kSpacing + x, corner.second + row * kSpacing + y});
        }
    }
    return field;
}

std::string plaintextOf(const Cells& cells) {
    const Cell corner = topLeftOf(cells);
    int right = 0, bottom = 0;
    for (auto [x, y] : cells) {
        right = std::max(right, x - corner.first);
        bottom = std::max(bottom, y - corner.second);
    }
    std::vector<std::string> rows(size_t(bottom + 1), std::string(size_t(right + 1), '.'));
    for (auto [x, y] : cells)
        rows[size_t(y - corner.second)][size_t(x - corner.first)] = 'O';
    std::string text = "!Name: glider field\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// The board's cells as Ctrl+C copies them: the RLE's cells, placed at its "#CXRLE Pos=X,Y".
std::optional<Cells> cellsOfCopy(const std::string& copy) {
    int left = 0, top = 0;
    if (std::sscanf(copy.c_str(), "#CXRLE Pos=%d,%d", &left, &top) != 2)
        return std::nullopt;
    const PatternReading reading = readPattern(copy);
    if (!reading.pattern)
        return std::nullopt;
    Cells cells;
    for (const CellPlace& cell : reading.pattern->cells)
        cells.insert({cell.x + left, cell.y + top});
    return cells;
}

class FullSpeedE2eTest : public MoxcelOnDesktopTest {
protected:
    void SetUp() override {
        if (!test_support::Xclip::IsInstalled())
            GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
        MoxcelOnDesktopTest::SetUp();
    }

    std::vector<std::string> ProgramArguments() const override {
        const std::string path = artifacts + "/glider-field.cells";
        std::ofstream(path) << plaintextOf(fieldAfter(0, {0, 0}));
        return {path};
    }

    // The board as it is now, copied with Ctrl+C and read back through the clipboard.
    Cells CopyBoard() {
        EXPECT_TRUE(pressKeys(onCell({1, 1}), "ctrl+c"));
        std::optional<Cells> cells;
        const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::optional<std::string> copy = test_support::Xclip::Read())
                cells = cellsOfCopy(*copy);
            if (cells && cells->size() == size_t(kGlidersAcross * kGlidersDown) * kGlider.size())
                break;
        }
        EXPECT_TRUE(cells) << "no copy of the board came";
        return cells.value_or(Cells());
    }

    // Which generation of the field placed at `corner` the board is, or -1.
    static int GenerationOf(const Cells& board, Cell corner) {
        // A glider moves one cell down and across every four generations.
        const int moved = topLeftOf(board).first - corner.first;
        for (int generation = std::max(0, 4 * moved - 4); generation <= 4 * moved + 4;
             ++generation) {
            if (fieldAfter(generation, corner) == board)
                return generation;
        }
        return -1;
    }

    // Starts the run with Return, stops it after kRunLength and waits until the button reads
    // Start again: returns the seconds between the two keys.
    double RunFor(const platform::PixelBuffer& readingStart) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(pressKeys(onCell({1, 1}), "Return"));
        std::this_thread::sleep_for(kRunLength);
        EXPECT_TRUE(typeKeys("Return"));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_TRUE(WaitForScreen("stopped", [&](const platform::PixelBuffer& shot) {
            for (int y = kStartButtonFrame.top; y <= kStartButtonFrame.bottom; ++y)
                for (int x = kStartButtonFrame.left; x <= kStartButtonFrame.right; ++x)
                    if (shot.Pixel(x, y) != readingStart.Pixel(x, y))
                        return false;
            return true;
        })) << "the button never read Start again";
        return seconds;
    }
};

TEST_P(FullSpeedE2eTest, RunsFourTimesAsManyGenerationsASecondAsSpeedNine) {
    const Cells start = CopyBoard();
    ASSERT_FALSE(start.empty());
    const Cell corner = topLeftOf(start);
    ASSERT_EQ(GenerationOf(start, corner), 0) << "the field was not placed whole";
    const platform::PixelBuffer readingStart = Shot("reading-start");

    ASSERT_TRUE(pressKeys(onCell({1, 1}), "9"));
    const double slowSeconds = RunFor(readingStart);
    const int slow = GenerationOf(CopyBoard(), corner);
    ASSERT_GT(slow, 0) << "no generation of the field at speed 9";

    ASSERT_TRUE(pressKeys(onCell({1, 1}), "0"));
    const double fastSeconds = RunFor(readingStart);
    const int fast = GenerationOf(CopyBoard(), corner) - slow;
    ASSERT_GT(fast, 0) << "no generation of the field at full speed";

    const double slowRate = slow / slowSeconds, fastRate = fast / fastSeconds;
    std::printf("generations a second: %.1f at speed 9, %.1f at full speed\n", slowRate, fastRate);
    EXPECT_GE(fastRate, 4 * slowRate)
        << slow << " generations at speed 9, " << fast << " at full speed";
}

INSTANTIATE_TEST_SUITE_P(Desktops, FullSpeedE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
