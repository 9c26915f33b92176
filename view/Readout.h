// SPDX-License-Identifier: MIT
#pragma once

// The readout: a small box over the board view's top-left corner that tells the generation
// and the population of the board shown, the rate of a run and the scale, as in
// "Generation 1 234 · Population 56 789 · 9.1/s · 1:4".
//
// The text is made by pure functions (any thread). HandOffRate belongs to the board view and
// is guarded by life_sem like viewWorld: the compute thread notes each hand-off in it, and the
// board view's Draw reads it.

#include "engine/BoardFacts.h"
#include "platform/kernel/OS.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The digits in groups of three, a space between groups: "56 789".
std::string groupedDigits(std::uint64_t number);

// "15 px", or "1:4".
std::string scaleText(BoardScale scale);

// The rate part of the readout: "9.1/s".
std::string rateText(double generationsPerSecond);

// What the readout tells: the rate only while a run goes on, as "max · 9.1/s" at full speed.
struct ReadoutFacts {
    std::uint64_t generation = 0;
    std::uint64_t population = 0;
    std::optional<double> rate;
    BoardScale scale;
    bool fullSpeed = false;
};

std::string readoutText(const ReadoutFacts& facts);

// Generations a second over the last second of hand-offs, from the generation counts they
// brought and when they came.
class HandOffRate {
public:
    // A count lower than the last, or a hand-off long after the last (a run started again),
    // begins the measure afresh.
    void Note(std::uint64_t generation, bigtime_t when);
    // Between the newest hand-off and the oldest of the second before it (or the one before
    // the newest, when none other came within that second); nothing before two hand-offs.
    std::optional<double> PerSecond() const;

private:
    struct Sample {
        std::uint64_t generation;
        bigtime_t when;
    };
    // Enough for hand-offs at 60 a second and more, the oldest overwritten first.
    static constexpr std::size_t kKept = 128;
    std::array<Sample, kKept> fSamples{};
    std::size_t fNewest = 0;
    std::size_t fCount = 0;
};
