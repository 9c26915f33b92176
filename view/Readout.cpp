// SPDX-License-Identifier: MIT
#include "view/Readout.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kSeparator = " \u00b7 ";
constexpr bigtime_t kMeasured = 1'000'000;
// A hand-off this long after the one before belongs to a new run.
constexpr bigtime_t kNewRunGap = 3'000'000;

} // namespace

std::string groupedDigits(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string scaleText(BoardScale scale) {
    if (scale.cells > 1)
        return "1:" + std::to_string(scale.cells);
    return std::to_string(scale.pixels) + " px";
}

std::string rateText(double generationsPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f/s", generationsPerSecond);
    return text;
}

std::string readoutText(const ReadoutFacts& facts) {
    std::string text = "Generation " + groupedDigits(facts.generation) + kSeparator +
                       "Population " + groupedDigits(facts.population);
    if (facts.rate)
        text += kSeparator + (facts.fullSpeed ? "max" + std::string(kSeparator) : "") +
                rateText(*facts.rate);
    return text + kSeparator + scaleText(facts.scale);
}

void HandOffRate::Note(std::uint64_t generation, bigtime_t when) {
    if (fCount > 0) {
        const Sample& newest = fSamples[fNewest];
        if (generation < newest.generation || when - newest.when > kNewRunGap)
            fCount = 0;
    }
    fNewest = (fNewest + 1) % kKept;
    fSamples[fNewest] = {generation, when};
    fCount = std::min(fCount + 1, kKept);
}

std::optional<double> HandOffRate::PerSecond() const {
    if (fCount < 2)
        return std::nullopt;
    const Sample& newest = fSamples[fNewest];
    // Back from the newest, as long as the samples lie within the second before it.
    const Sample* oldest = &fSamples[(fNewest + kKept - 1) % kKept];
    for (std::size_t back = 2; back < fCount; ++back) {
        const Sample& earlier = fSamples[(fNewest + kKept - back) % kKept];
        if (newest.when - earlier.when > kMeasured)
            break;
        oldest = &earlier;
    }
    if (newest.when <= oldest->when)
        return std::nullopt;
    return double(newest.generation - oldest->generation) * 1e6 /
           double(newest.when - oldest->when);
}
