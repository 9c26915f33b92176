// What the "MAKING ALIVE" lines cost an edit: a million cells placed in both boards, as an edit
// places them, with their two lines each and without them; and the same edit followed by the
// wait until its lines have left, which is what the output makes of them. The lines go to
// standard output, wherever the shell sends it (a file, a pipe, /dev/null, a terminal); the
// results go to standard error.

#include "engine/World.h"
#include "platform/support/LineWriter.h"

#include <cstdint>
#include <iostream>

#include <benchmark/benchmark.h>

namespace {

// Long enough for a terminal to show two million lines one by one.
constexpr std::int64_t kLinesOutBound = 600'000'000;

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

void PlaceCells(benchmark::State& state, bool withLines, bool untilTheLinesAreOut) {
    const std::int64_t cells = state.range(0);
    for (auto _ : state) {
        Board world, viewWorld;
        placeCells(world, viewWorld, cells, withLines);
        if (untilTheLinesAreOut && !platform::LineWriter::StandardOutput().Flush(kLinesOutBound))
            state.SkipWithError("the lines did not leave in time");
        state.PauseTiming();
        world.clear();
        viewWorld.clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = withLines ? double(2 * cells) : 0;
}

void PlaceCellsWithLines(benchmark::State& state) {
    PlaceCells(state, true, false);
}
void PlaceCellsWithoutLines(benchmark::State& state) {
    PlaceCells(state, false, false);
}
void PlaceCellsUntilTheLinesAreOut(benchmark::State& state) {
    PlaceCells(state, true, true);
}

BENCHMARK(PlaceCellsWithLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlaceCellsWithoutLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlaceCellsUntilTheLinesAreOut)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
