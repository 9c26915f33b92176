// SPDX-License-Identifier: MIT
// The bounds that keep a reading small however the text is made: its length, the live cells,
// the sides. Each text sits just within a bound or just beyond it.

#include "patterns/text/PatternLimits.h"

#include "patterns/text/PatternReader.h"
#include "tests/support/Watchdog.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// `rows` rows of `perRow` live cells in one run each, as RLE.
std::string rleRows(int rows, int perRow) {
    std::string text = "x = " + std::to_string(perRow) + ", y = " + std::to_string(rows) + "\n";
    for (int y = 0; y < rows; ++y)
        text += std::to_string(perRow) + "o$\n";
    return text + "!";
}

// The cells of a `columns` x `rows` block, as Life 1.06 lines.
std::string life106Block(int columns, int rows) {
    std::string text = "#Life 1.06\n";
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            text += std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return text;
}

TEST(PatternLimits, TextLongerThan64MegabytesIsRefusedUnread) {
    std::string text(kPatternTextLimit, '.');
    text.replace(0, 2, "O\n");
    EXPECT_TRUE(readPattern(text).pattern) << readPattern(text).error;
    text += '.';
    EXPECT_EQ(readPattern(text).error, "the text is over 64 MB");
}

TEST(PatternLimits, AMillionLiveCellsAreReadAndOneMoreIsRefused) {
    Watchdog watchdog(std::chrono::seconds(120));
    const std::string million = rleRows(1000, 1000);
    const PatternReading reading = readPattern(million);
    ASSERT_TRUE(reading.pattern) << reading.error;
    EXPECT_EQ(reading.pattern->cells.size(), 1'000'000u);
    EXPECT_EQ(reading.pattern->cells.back(), (CellPlace{999, 999}));

    EXPECT_EQ(readPattern(million.substr(0, million.size() - 1) + "o!").error,
              "the pattern is too large: more than 1 000 000 live cells");

    std::string plaintext;
    for (int y = 0; y < 1000; ++y)
        plaintext += std::string(1000, 'O') + "\n";
    EXPECT_TRUE(readPattern(plaintext).pattern);
    EXPECT_EQ(readPattern(plaintext + "O").error,
              "the pattern is too large: more than 1 000 000 live cells");
}

TEST(PatternLimits, Life106CountsARepeatedCellOnce) {
    Watchdog watchdog(std::chrono::seconds(120));
    // Three million lines that name 1000 cells, more than the limit of lines but not of cells.
    std::string text = life106Block(1000, 1);
    const std::string block = text.substr(text.find('\n') + 1);
    for (int i = 1; i < 3000; ++i)
        text += block;
    const PatternReading reading = readPattern(text);
    ASSERT_TRUE(reading.pattern) << reading.error;
    EXPECT_EQ(reading.pattern->cells.size(), 1000u);
    EXPECT_EQ(reading.pattern->width, 1000);

    EXPECT_EQ(readPattern(life106Block(1001, 1000)).error,
              "the pattern is too large: more than 1 000 000 live cells");
}

TEST(PatternLimits, SidesOf10000CellsAreRead) {
    const struct {
        const char* text;
        int width;
        int height;
    } cases[] = {
        {"o9998bo!", 10000, 1},
        {"o9999$o!", 1, 10000},
        {"10000o!", 10000, 1},
        {"#Life 1.06\n-5000 0\n4999 9999\n", 10000, 10000},
    };
    for (const auto& c : cases) {
        const PatternReading reading = readPattern(c.text);
        ASSERT_TRUE(reading.pattern) << c.text << ": " << reading.error;
        EXPECT_EQ(reading.pattern->width, c.width) << c.text;
        EXPECT_EQ(reading.pattern->height, c.height) << c.text;
    }
}

TEST(PatternLimits, HugeCountsCostNoTimeOrMemory) {
    Watchdog watchdog(std::chrono::seconds(60));
    // A million runs of the largest count each: the cursor travels far, nothing is made.
    std::string text;
    for (int i = 0; i < 1'000'000; ++i)
        text += "999999999b999999999$";
    const PatternReading far = readPattern(text + "o!");
    ASSERT_TRUE(far.pattern) << far.error;
    EXPECT_EQ(far.pattern->cells, (std::vector<CellPlace>{{0, 0}}));
    EXPECT_EQ(readPattern("o" + text + "o!").error,
              "the pattern is too large: taller than 10 000 cells");
}

} // namespace
