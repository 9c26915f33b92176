// SPDX-License-Identifier: MIT
#include "view/Readout.h"

#include <limits>

#include <gtest/gtest.h>

TEST(ReadoutTextTest, NumbersComeInGroupsOfThree) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1 000"},
        {1234, "1 234"},
        {56789, "56 789"},
        {100000, "100 000"},
        {1000000, "1 000 000"},
        {std::numeric_limits<std::uint64_t>::max(), "18 446 744 073 709 551 615"},
    };
    for (auto [number, text] : cases)
        EXPECT_EQ(groupedDigits(number), text) << number;
}

TEST(ReadoutTextTest, TellsTheRateOnlyWhenThereIsOne) {
    ReadoutFacts facts{1234, 56789, 9.125, {1, 4}};
    EXPECT_EQ(readoutText(facts),
              "Generation 1 234 \u00b7 Population 56 789 \u00b7 9.1/s \u00b7 1:4");
    facts.fullSpeed = true;
    EXPECT_EQ(readoutText(facts),
              "Generation 1 234 \u00b7 Population 56 789 \u00b7 max \u00b7 9.1/s \u00b7 1:4");
    facts.rate.reset();
    facts.scale = {15, 1};
    EXPECT_EQ(readoutText(facts), "Generation 1 234 \u00b7 Population 56 789 \u00b7 15 px");
    EXPECT_EQ(scaleText({3, 1}), "3 px");
    EXPECT_EQ(scaleText({1, 32}), "1:32");
    EXPECT_EQ(rateText(0.04), "0.0/s");
    EXPECT_EQ(rateText(123.46), "123.5/s");
}

TEST(HandOffRateTest, CountsTheGenerationsOfTheLastSecond) {
    struct Case {
        const char* what;
        // Hand-offs: the generation count and when, in milliseconds.
        std::vector<std::pair<std::uint64_t, int>> handOffs;
        std::optional<double> rate;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"one", {{5, 0}}, std::nullopt},
        {"ten a second", {{0, 0}, {1, 100}, {2, 200}, {3, 300}, {4, 400}}, 10.0},
        // Only the second before the newest counts: 20 a second lately, 2 before.
        {"faster lately",
         {{0, 0}, {1, 500}, {2, 1000}, {3, 1500}, {4, 1550}, {5, 1600}, {25, 2600}},
         20.0},
        // Slower than one a second: the one before the newest.
        {"one in 1.5 s", {{7, 0}, {8, 1500}, {9, 3000}}, 1.0 / 1.5},
        // Many generations between two hand-offs, as a run that skips some would hand off.
        {"many between", {{0, 0}, {50, 500}, {100, 1000}}, 100.0},
        // A run started again long after, or a count set back: measured afresh.
        {"after a pause", {{0, 0}, {10, 1000}, {10, 9000}}, std::nullopt},
        {"counted down", {{40, 0}, {41, 100}, {0, 200}}, std::nullopt},
        {"counted down, then on", {{40, 0}, {41, 100}, {0, 200}, {2, 400}}, 10.0},
    };
    for (const Case& c : cases) {
        HandOffRate rate;
        for (auto [generation, when] : c.handOffs)
            rate.Note(generation, bigtime_t(when) * 1000);
        const std::optional<double> measured = rate.PerSecond();
        ASSERT_EQ(measured.has_value(), c.rate.has_value()) << c.what;
        if (measured) {
            EXPECT_NEAR(*measured, *c.rate, 1e-9) << c.what;
        }
    }
}

TEST(HandOffRateTest, KeepsMeasuringPastItsOldestSamples) {
    // 60 hand-offs a second for ten seconds, three generations each.
    HandOffRate rate;
    for (int i = 0; i <= 600; ++i)
        rate.Note(std::uint64_t(3 * i), bigtime_t(i) * 1'000'000 / 60);
    ASSERT_TRUE(rate.PerSecond());
    EXPECT_NEAR(*rate.PerSecond(), 180.0, 1e-6);
}
