// SPDX-License-Identifier: MIT
// Reading pattern text of 100 000 and 1 000 000 live cells in each format, writing it as RLE,
// and reading texts of the longest length made to cost the most (refused or nearly empty).
// Each text is read once and checked before any timing.

#include "patterns/text/PatternLimits.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/RleWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// `count` distinct cells in a square about twice their number in area: a random soup.
std::vector<CellPlace> soup(int count) {
    const int side = int(std::ceil(std::sqrt(2.0 * count)));
    std::mt19937 random(3);
    std::uniform_int_distribution<int> place(0, side - 1);
    std::set<CellPlace> cells;
    while (int(cells.size()) < count)
        cells.insert({place(random), place(random)});
    return {cells.begin(), cells.end()};
}

std::string plaintextOf(const std::vector<CellPlace>& cells) {
    std::string text = "!Name: soup\n";
    std::string row;
    int y = 0;
    for (CellPlace place : cells) {
        for (; y < place.y; ++y) {
            text += row + "\n";
            row.clear();
        }
        row.resize(std::size_t(place.x), '.');
        row += 'O';
    }
    return text + row + "\n";
}

// The cells in random order, as Life 1.06 lists them.
std::string life106Of(std::vector<CellPlace> cells) {
    std::shuffle(cells.begin(), cells.end(), std::mt19937(9));
    std::string text = "#Life 1.06\n";
    for (CellPlace place : cells)
        text += std::to_string(place.x - 700) + " " + std::to_string(place.y - 700) + "\n";
    return text;
}

void requireCells(const std::string& name, const std::string& text, std::size_t cells) {
    const PatternReading reading = readPattern(text);
    if (!reading.pattern || reading.pattern->cells.size() != cells) {
        std::fprintf(stderr, "%s: expected %zu cells, got %s\n", name.c_str(), cells,
                     reading.pattern ? std::to_string(reading.pattern->cells.size()).c_str()
                                     : reading.error.c_str());
        std::abort();
    }
}

void read(benchmark::State& state, const std::string& text, std::size_t cells) {
    for (auto _ : state) {
        PatternReading reading = readPattern(text);
        benchmark::DoNotOptimize(reading);
    }
    if (cells > 0) {
        state.counters["cells/s"] = benchmark::Counter(double(state.iterations()) * double(cells),
                                                       benchmark::Counter::kIsRate);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void write(benchmark::State& state, const std::vector<CellPlace>& cells) {
    for (auto _ : state) {
        std::string text = writeRle(cells);
        benchmark::DoNotOptimize(text);
    }
    state.counters["cells/s"] = benchmark::Counter(
        double(state.iterations()) * double(cells.size()), benchmark::Counter::kIsRate);
}

void registerSize(int count) {
    const std::vector<CellPlace> cells = soup(count);
    const std::string size = std::to_string(count);
    const std::pair<std::string, std::string> texts[] = {
        {"ReadRle/" + size, writeRle(cells)},
        {"ReadPlaintext/" + size, plaintextOf(cells)},
        {"ReadLife106/" + size, life106Of(cells)},
    };
    for (const auto& [name, text] : texts) {
        requireCells(name, text, cells.size());
        benchmark::RegisterBenchmark(name.c_str(), read, text, cells.size())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("WriteRle/" + size).c_str(), write, cells)
        ->Unit(benchmark::kMillisecond);
}

// A text of nearly kPatternTextLimit bytes: one piece again and again between a start and
// an end.
std::string repeated(const std::string& start, const std::string& piece,
                     const std::string& end = std::string()) {
    std::string text = start;
    while (text.size() + piece.size() + end.size() <= kPatternTextLimit)
        text += piece;
    return text + end;
}

void registerHostile() {
    const std::pair<const char*, std::string> texts[] = {
        // The cursor goes far and nothing is made.
        {"Hostile/RleHugeCounts", repeated("", "999999999b999999999$")},
        // Runs refused at the million-and-first cell.
        {"Hostile/RleTooManyCells", repeated("x = 1, y = 1\n", "o$")},
        // One cell named again and again: sorted and made unique every two million lines.
        {"Hostile/Life106OneCellRepeated", repeated("#Life 1.06\n", "0 0\n")},
        // Comment lines only.
        {"Hostile/RleComments", repeated("", "#C nothing here\n")},
        // Blanks, then a fault at the very end, whose line and column are counted.
        {"Hostile/BlanksThenAFault", repeated("x = 1, y = 1\n", "  \n", "q")},
    };
    for (const auto& [name, text] : texts) {
        benchmark::RegisterBenchmark(name, read, text, 0)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerSize(100'000);
    registerSize(1'000'000);
    registerHostile();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
