// SPDX-License-Identifier: MIT
// The readout (the I key, --info): the generation and population of the board shown, the rate
// while running and the scale, in a box at the view's corner; refreshed only by the drawings
// that happen anyway, and when hidden no pixel differs from a board that never showed it.

#include "engine/BoardFacts.h"
#include "platform/interface/Slider.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

constexpr rgb_color kPanel = {216, 216, 216, 255};
const std::string kDot = " \u00b7 ";

// 400 blocks, which a generation leaves as they are: 1600 live cells.
Cells blocks() {
    Cells cells;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                cells.insert({100 + 3 * i + dx, 100 + 3 * j + dy});
        }
    }
    return cells;
}

Cells joined(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class ReadoutTest : public MoxcelTest {
protected:
    platform::PixelBuffer BoardPixels() {
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->boardWindow);
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : platform::PixelBuffer(1, 1);
    }
};

TEST_F(ReadoutTest, TellsTheGenerationAndPopulationAfterSpaceARunAndAnEmptyingEdit) {
    const Cells glider = {{21, 20}, {22, 21}, {20, 22}, {21, 22}, {22, 22}};
    SetBoard(joined(blocks(), glider));
    ASSERT_TRUE(TypeToBoard('i'));
    EXPECT_EQ(ReadoutText(), "Generation 0" + kDot + "Population 1 605" + kDot + "15 px");
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(TypeToBoard(B_SPACE));
    EXPECT_EQ(ReadoutText(), "Generation 3" + kDot + "Population 1 605" + kDot + "15 px");

    // While running the rate shows; once stopped the last generation handed off is there,
    // and the rate, which no longer holds, is gone.
    ASSERT_TRUE(SetSliderValue(app->speedSlider, 9));
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    ASSERT_TRUE(display.WaitUntil([&] { return ViewCount() >= 6; }));
    ASSERT_TRUE(display.WaitUntil([&] { return ReadoutText().find("/s") != std::string::npos; }));
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    const std::uint64_t count = ViewCount();
    EXPECT_EQ(ReadoutText(),
              "Generation " + std::to_string(count) + kDot + "Population 1 605" + kDot + "15 px");

    // An erase that leaves the board empty: generation 0 again, shown once the area is redrawn
    // with the box within it; a scroll redraws the whole view.
    SetBoard({{5, 5}});
    display.Click(CellCentre(5, 5), B_SECONDARY_MOUSE_BUTTON);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(TypeToBoard(B_DOWN_ARROW));
    EXPECT_EQ(ReadoutText(), "Generation 0" + kDot + "Population 0" + kDot + "15 px");
}

TEST_F(ReadoutTest, TellsTheScaleAsTheKeysChangeIt) {
    ASSERT_TRUE(TypeToBoard('I'));
    const std::pair<uint32, const char*> steps[] = {{'+', "16 px"}, {'-', "15 px"}, {'-', "14 px"}};
    for (auto [key, scale] : steps) {
        ASSERT_TRUE(TypeToBoard(key));
        EXPECT_EQ(ReadoutText(), "Generation 0" + kDot + "Population 0" + kDot + scale);
    }
    ASSERT_TRUE(ShowAtScale({1, 4}, B_ORIGIN));
    EXPECT_EQ(ReadoutText(), "Generation 0" + kDot + "Population 0" + kDot + "1:4");
    ASSERT_TRUE(ShowAtScale({3, 1}, B_ORIGIN));
    EXPECT_EQ(ReadoutText(), "Generation 0" + kDot + "Population 0" + kDot + "3 px");
}

TEST_F(ReadoutTest, ItsBoxStandsAtTheCornerAndLeavesNoPixelBehind) {
    SetBoard(blocks());
    ASSERT_TRUE(ShowAtScale(pixelsPerCell(15), BPoint(95, 95)));
    const platform::PixelBuffer before = BoardPixels();

    captureOutput();
    ASSERT_TRUE(TypeToBoard('i'));
    // Showing it redraws its box only: one rectangle line, from its corner 4 pixels in.
    const std::vector<std::string> lines = linesOf(capturedOutput());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("BRect(left 1429.0, top 1429.0, ", 0), 0u) << lines[0];
    const platform::PixelBuffer shown = BoardPixels();
    auto at = [&](int32 x, int32 y) { return platform::unpack_color(shown.Pixel(x, y)); };
    // A border in the grid's colour around the panel's, and dark text within.
    EXPECT_TRUE(same_color(at(4, 4), kGridColor));
    EXPECT_TRUE(same_color(at(4, 14), kGridColor));
    EXPECT_TRUE(same_color(at(6, 6), kPanel));
    int32 right = 4, bottom = 4;
    while (same_color(at(right + 1, 4), kGridColor))
        ++right;
    while (same_color(at(4, bottom + 1), kGridColor))
        ++bottom;
    EXPECT_GT(right, 200);
    EXPECT_GT(bottom, 16);
    int dark = 0, differ = 0;
    for (int32 y = 0; y < shown.Height(); ++y) {
        for (int32 x = 0; x < shown.Width(); ++x) {
            const bool inBox = x >= 4 && x <= right && y >= 4 && y <= bottom;
            dark += inBox && at(x, y).red < 100 ? 1 : 0;
            differ += !inBox && shown.Pixel(x, y) != before.Pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 50);
    EXPECT_EQ(differ, 0) << "pixels outside the box";

    ASSERT_TRUE(TypeToBoard('i'));
    EXPECT_EQ(ReadoutText(), "");
    const platform::PixelBuffer after = BoardPixels();
    ASSERT_EQ(after.Width(), before.Width());
    differ = 0;
    for (int32 y = 0; y < after.Height(); ++y)
        for (int32 x = 0; x < after.Width(); ++x)
            differ += after.Pixel(x, y) != before.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
}

TEST_F(ReadoutTest, AddsNoRedrawToARun) {
    // A step redraws the whole view, once, whether the readout shows or not.
    SetBoard(blocks());
    ASSERT_TRUE(Settle());
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        if (shown) {
            ASSERT_TRUE(TypeToBoard('i'));
        }
        captureOutput();
        ASSERT_TRUE(TypeToBoard(B_SPACE));
        EXPECT_EQ(linesOf(capturedOutput()),
                  std::vector<std::string>{"BRect(left 0.0, top 0.0, right 585.0, bottom 585.0)"});
    }
}

class ReadoutAtStartTest : public ReadoutTest {
protected:
    bool ShowReadoutAtStart() const override { return true; }
};

TEST_F(ReadoutAtStartTest, IsShownFromTheStartWithInfo) {
    EXPECT_EQ(ReadoutText(), "Generation 0" + kDot + "Population 0" + kDot + "15 px");
    EXPECT_TRUE(same_color(display.WindowPixel(app->boardWindow, BPoint(4, 4)), kGridColor));
    EXPECT_TRUE(same_color(display.WindowPixel(app->boardWindow, BPoint(6, 12)), kPanel));
}

} // namespace
} // namespace system_test
