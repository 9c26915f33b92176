// SPDX-License-Identifier: MIT
// Seeing a run whole in the real program, with openbox and without a window manager: a FILE
// centred on the board, - down to 1:32 showing the whole square, F fitting a 700 x 700 soup, the
// readout read back with tesseract after 30 generations stepped with Space, and a fast stroke
// of three moves that leaves no cell out.

#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/XvfbDisplay.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <unistd.h>

namespace e2e {
namespace {

// The view's middle, of the 586 pixels it shows along either axis.
constexpr int kMiddle = 293;

Cells joined(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

Cells shifted(const Cells& cells, Cell by) {
    Cells moved;
    for (auto [x, y] : cells)
        moved.insert({x + by.first, y + by.second});
    return moved;
}

// A pattern file of the test's own, removed with the fixture.
class PatternFileTest : public MoxcelOnDesktopTest {
protected:
    ~PatternFileTest() override {
        if (!fPath.empty())
            std::filesystem::remove(fPath);
    }

    // The pattern's text; nothing when the program starts without a FILE.
    virtual std::string PatternText() const { return {}; }

    std::vector<std::string> ProgramArguments() const override {
        const std::string text = PatternText();
        if (text.empty())
            return {};
        fPath = (std::filesystem::path(::testing::TempDir()) /
                 ("moxcel-e2e-" + std::to_string(getpid()) + ".cells"))
                    .string();
        std::ofstream(fPath) << text;
        return {fPath};
    }

private:
    mutable std::string fPath;
};

// The R-pentomino: (1, 0), (2, 0), (0, 1), (1, 1), (1, 2).
const Cells kRPentomino = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}};

class CentredFileTest : public PatternFileTest {
protected:
    std::string PatternText() const override { return "!Name: R\n.OO\nOO.\n.O.\n"; }
};

TEST_P(CentredFileTest, StandsInTheMiddleOfTheBoardAndOfTheView) {
    // 3 x 3: its top-left at 5000 - 1; its middle, 5000.5 cells, at the view's middle, at
    // zoom 15: the board pixel 75007 shows at 293.
    const BoardLayout layout{.originX = 75007 - kMiddle, .originY = 75007 - kMiddle};
    EXPECT_EQ(WaitForBoard("centred", shifted(kRPentomino, {4999, 4999}), layout), "");
    EXPECT_EQ(ErrorOutput(), "");
}

TEST_P(CentredFileTest, MinusDownTo1To32ShowsTheWholeSquare) {
    // The pattern in the middle, and cells made at the square's two far corners.
    ASSERT_TRUE(pressKeys(onCell({3, 3}), "Home"));
    Click(onCell({0, 0}));
    ASSERT_TRUE(typeKeys("End"));
    // At the far end the last cell, 10000, takes the view's last 15 pixels but one.
    Click({kBoardLeft + kBoardVisible - 9, kBoardTop + kBoardVisible - 9});
    std::string minus;
    for (int step = 0; step < 25; ++step)
        minus += " minus";
    ASSERT_TRUE(typeKeys(minus));
    // 313 pixels across: the corners at pixels 0 and 312, the pattern's block at 156.
    const Cells cells = joined(shifted(kRPentomino, {4999, 4999}), {{0, 0}, {10000, 10000}});
    EXPECT_EQ(WaitForBoard("whole square", cells, {.zoom = 1, .grid = false, .cells = 32}), "");
}

INSTANTIATE_TEST_SUITE_P(Desktops, CentredFileTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

// 700 x 700 cells alive at random, each corner alive so that the soup spans all of them.
Cells soup() {
    std::mt19937 random(7);
    Cells cells;
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            const bool corner = (x == 0 || x == 699) && (y == 0 || y == 699);
            if (corner || random() % 100 < 35)
                cells.insert({x, y});
        }
    }
    return cells;
}

class SoupTest : public PatternFileTest {
protected:
    std::string PatternText() const override {
        const Cells cells = soup();
        std::string text;
        for (int y = 0; y < 700; ++y) {
            for (int x = 0; x < 700; ++x)
                text += cells.count({x, y}) ? 'O' : '.';
            text += '\n';
        }
        return text;
    }
};

TEST_P(SoupTest, FFitsItAtOnePixelForTwoCells) {
    // Placed from 4650 to 5349, too wide for 1 pixel a cell; at 1:2 it takes 350 pixels, its
    // middle (cell 5000, pixel 2500) at the view's.
    const Cells placed = shifted(soup(), {4650, 4650});
    const BoardLayout fitted{
        .zoom = 1, .grid = false, .cells = 2, .originX = 2500 - kMiddle, .originY = 2500 - kMiddle};
    ASSERT_EQ(WaitForBoard("placed", placed, fitted), "");
    ASSERT_TRUE(pressKeys(onCell({2, 2}), "plus plus plus Home"));
    ASSERT_TRUE(typeKeys("f"));
    EXPECT_EQ(WaitForBoard("fitted", placed, fitted), "");
}

class ReadoutE2eTest : public CentredFileTest {};

// The digits of the readout's number after `label` ("Generation 1 234 · ..."): OCR reads the
// dots as other signs, so only the digits up to the next sign count.
std::optional<long> numberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    std::string digits;
    for (std::size_t i = at + label.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != ' ')
            break;
    }
    if (digits.empty())
        return std::nullopt;
    return std::stol(digits);
}

TEST_P(ReadoutE2eTest, TellsTheGenerationAndPopulationAfterThirtySpaces) {
    if (test_support::run_command("command -v tesseract >/dev/null").status != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr)";
    Cells expected = shifted(kRPentomino, {4999, 4999});
    for (int g = 0; g < 30; ++g)
        expected = nextGeneration(expected);
    // The readout's box, from 4 pixels in, covers the cells at the view's top-left.
    const BoardLayout layout{
        .originX = 75007 - kMiddle, .originY = 75007 - kMiddle, .covered = {0, 0, 400, 30}};

    ASSERT_TRUE(pressKeys(onCell({30, 30}), "i"));
    std::string spaces;
    for (int press = 0; press < 30; ++press)
        spaces += " space";
    ASSERT_TRUE(typeKeys(spaces));
    // The board after the last step, then the readout that its redraw brought.
    ASSERT_EQ(WaitForBoard("stepped", expected, layout), "");
    Shot("readout");
    const std::string box = artifacts + "/readout-box.png";
    const test_support::CommandResult read = test_support::run_command(
        "convert '" + camera->PathOf("readout") + "' -crop 340x24+102+102 +repage -filter point " +
        "-resize 400% '" + box + "' && tesseract '" + box + "' stdout --psm 7 2>/dev/null");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(numberAfter(read.output, "Generation"), 30) << read.output;
    EXPECT_EQ(numberAfter(read.output, "Population"), long(expected.size())) << read.output;
}

INSTANTIATE_TEST_SUITE_P(Desktops, ReadoutE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

INSTANTIATE_TEST_SUITE_P(Desktops, SoupTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

class StrokeE2eTest : public MoxcelOnDesktopTest {};

TEST_P(StrokeE2eTest, AFastStrokeOfThreeMovesMakesEveryCellItCrosses) {
    // Pressed on cell 5, three moves to cell 24 as fast as xdotool sends them: 20 cells.
    const DragPace atOnce = {0.1, 0, 0};
    ASSERT_TRUE(
        drag({onCell({5, 6}), onCell({11, 6}), onCell({18, 6}), onCell({24, 6})}, 1, atOnce));
    Cells stroke;
    for (int x = 5; x <= 24; ++x)
        stroke.insert({x, 6});
    EXPECT_EQ(WaitForBoard("stroke", stroke), "");
}

INSTANTIATE_TEST_SUITE_P(Desktops, StrokeE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
