// What the "MAKING ALIVE" lines cost an edit: a million cells placed in both boards, as an edit
// places them, with their two lines each and without them. The lines go to standard output,
// wherever the shell sends it (a file, a pipe, /dev/null); the results go to standard error.

#include "engine/World.h"

#include <cstdint>
#include <iostream>

#include <benchmark/benchmark.h>

namespace {

// The places of a 1000 x 1000 square, row by row, as a pasted pattern gives them.
LPoint placeOf(std::int64_t index) {
    return LPoint(float(index % 1000), float(index / 1000));
}

void PlaceCells(benchmark::State& state, bool withLines) {
    const std::int64_t cells = state.range(0);
    for (auto _ : state) {
        Board world, viewWorld;
        for (std::int64_t i = 0; i < cells; ++i) {
            if (withLines) {
                world[placeOf(i)].makeAlive();
                viewWorld[placeOf(i)].makeAlive();
            } else {
                world[placeOf(i)].alive = true;
                viewWorld[placeOf(i)].alive = true;
            }
        }
        state.PauseTiming();
        world.clear();
        viewWorld.clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = withLines ? double(2 * cells) : 0;
}

void PlaceCellsWithLines(benchmark::State& state) {
    PlaceCells(state, true);
}
void PlaceCellsWithoutLines(benchmark::State& state) {
    PlaceCells(state, false);
}

BENCHMARK(PlaceCellsWithLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlaceCellsWithoutLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
