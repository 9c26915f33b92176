// SPDX-License-Identifier: MIT
// The running application on the headless display: one generation with its hand-off, one full
// drawing of the board view, and both together, at 10 000, 100 000 and 1 000 000 live cells of
// blinkers spread over the whole square (bench/RunningApp.h); and the wait of an edit that
// arrives while a generation runs (bench/EditWaitBench.cpp). With --scale=N the display has
// that device scale, and every drawing N x N times the pixels.

#include "bench/RunningApp.h"
#include "platform/app/AppDefs.h"
#include "view/LView.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include <benchmark/benchmark.h>

namespace {

void GenerationAndHandOff(benchmark::State& state) {
    setBoard(state.range(0));
    for (auto _ : state) {
        generationWithHandOff();
        state.PauseTiming();
        runningApp().display.Settle();
        state.ResumeTiming();
    }
    state.counters["live_cells"] = double(world.size());
    state.counters["peak_MiB"] = peakResidentMiB();
}

void DrawBoard(benchmark::State& state) {
    setBoard(state.range(0));
    RunningApp& r = runningApp();
    for (auto _ : state) {
        r.app->lifeView->Invalidate();
        r.display.Settle();
    }
}

// A generation, its hand-off and the drawing it causes, as each tick of a running simulation.
void FullTick(benchmark::State& state) {
    setBoard(state.range(0));
    for (auto _ : state) {
        generationWithHandOff();
        runningApp().display.Settle();
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["board_memory_MiB"] = double(Board::BytesReserved()) / (1 << 20);
}

// An empty board: what the update itself costs, whatever the board holds.
void SettleOnly(benchmark::State& state) {
    setBoard(0);
    for (auto _ : state) {
        runningApp().app->lifeView->Invalidate();
        runningApp().display.Settle();
    }
}

BENCHMARK(GenerationAndHandOff)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawBoard)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FullTick)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SettleOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            useScale(std::atoi(argv[i] + 8));
    }
    runningApp();
    // Standard output carries the board view's own lines (the update rectangles), so the
    // results go to standard error.
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The application's loop is ended as a user would: it asks itself to quit.
    runningApp().app->PostMessage(B_QUIT_REQUESTED);
    runningApp().loop.join();
    delete runningApp().app;
    return 0;
}
