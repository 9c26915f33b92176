// SPDX-License-Identifier: MIT
// What the "MAKING ALIVE" lines cost an edit: a million cells placed in both boards, as an edit
// places them, with their two lines each and without them, the lines gathered in one batch as
// an edit gathers them or queued one by one; and the same edit followed by the wait until its
// lines have left, which is what the output makes of them. The lines go to
// standard output, wherever the shell sends it (a file, a pipe, /dev/null, a terminal); the
// results go to standard error.

#include "engine/World.h"
#include "platform/support/LineWriter.h"

#include <cstdint>
#include <iostream>
#include <optional>

#include <benchmark/benchmark.h>

namespace {

// Long enough for a terminal to show two million lines one by one.
constexpr std::int64_t kLinesOutBound = 600'000'000;

constexpr std::int64_t kWarmUpCells = 1'000'000;

// The places of a 1000 x 1000 square, row by row, as a pasted pattern gives them.
LPoint placeOf(std::int64_t index) {
    return LPoint(float(index % 1000), float(index / 1000));
}

void placeCells(Board& world, Board& viewWorld, std::int64_t cells, bool withLines) {
    for (std::int64_t i = 0; i < cells; ++i) {
        if (withLines) {
            world[placeOf(i)].makeAlive();
            viewWorld[placeOf(i)].makeAlive();
        } else {
            world[placeOf(i)].alive = true;
            viewWorld[placeOf(i)].alive = true;
        }
    }
}

enum class Lines { None, OneByOne, InOneBatch };

void PlaceCells(benchmark::State& state, Lines lines, bool untilTheLinesAreOut) {
    const std::int64_t cells = state.range(0);
    const bool withLines = lines != Lines::None;
    platform::LineWriter& output = platform::LineWriter::StandardOutput();
    for (auto _ : state) {
        Board world, viewWorld;
        {
            std::optional<platform::LineWriter::Batch> batch;
            if (lines == Lines::InOneBatch)
                batch.emplace(output);
            placeCells(world, viewWorld, cells, withLines);
        }
        if (untilTheLinesAreOut && !output.Flush(kLinesOutBound))
            state.SkipWithError("the lines did not leave in time");
        state.PauseTiming();
        world.clear();
        viewWorld.clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = withLines ? double(2 * cells) : 0;
}

void PlaceCellsWithoutLines(benchmark::State& state) {
    PlaceCells(state, Lines::None, false);
}
void PlaceCellsWithLines(benchmark::State& state) {
    PlaceCells(state, Lines::OneByOne, false);
}
void PlaceCellsUntilTheLinesAreOut(benchmark::State& state) {
    PlaceCells(state, Lines::OneByOne, true);
}
void PlaceCellsWithLinesInOneBatch(benchmark::State& state) {
    PlaceCells(state, Lines::InOneBatch, false);
}
void PlaceCellsInOneBatchUntilTheLinesAreOut(benchmark::State& state) {
    PlaceCells(state, Lines::InOneBatch, true);
}

BENCHMARK(PlaceCellsWithoutLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlaceCellsWithLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlaceCellsUntilTheLinesAreOut)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(PlaceCellsWithLinesInOneBatch)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(PlaceCellsInOneBatchUntilTheLinesAreOut)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The boards' memory is taken from the system once, before any figure is taken.
    {
        Board board, shown;
        placeCells(board, shown, kWarmUpCells, false);
    }
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
