// The running application on the headless display: one generation with its hand-off, one full
// drawing of the board view, and both together, at 10 000, 100 000 and 1 000 000 live cells.
// The board is blinkers spread over the whole square, so the population stays the same from
// one generation to the next and few cells fall inside the view.

#include "app/Moxcel.h"
#include "engine/BoardProtocol.h"
#include "engine/Generation.h"
#include "engine/World.h"
#include "platform/app/AppDefs.h"
#include "platform/testing/HeadlessDisplay.h"
#include "view/LView.h"

#include <iostream>
#include <random>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

using platform::testing::HeadlessDisplay;

// The application, started once for the whole run.
struct Running {
    HeadlessDisplay display;
    quindleApp* app = new quindleApp;
    std::thread loop{[this] { app->Run(); }};

    Running() {
        HeadlessDisplay::WaitUntil([this] { return display.Server().Windows().size() == 2; });
        display.Settle();
    }
};

Running& running() {
    static Running* instance = new Running;
    return *instance;
}

// Horizontal blinkers on a coarse lattice over the square, in a fixed random order of places.
Board blinkers(int64 liveCells) {
    Board board;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(1, 2400);
    while (int64(board.size()) < liveCells) {
        const float x = float(place(random) * 4), y = float(place(random) * 4);
        for (float dx : {0.0f, 1.0f, 2.0f})
            board[LPoint(x + dx, y)].alive = true;
    }
    return board;
}

void setBoard(int64 liveCells) {
    Running& r = running();
    Board start = blinkers(liveCells);
    acquire_sem(compute_sem);
    world = start;
    r.app->display(world);
    release_sem(compute_sem);
    r.display.Settle();
}

// What the compute thread does for each generation.
void generationWithHandOff() {
    acquire_sem(compute_sem);
    nextGeneration(world);
    running().app->display(world);
    release_sem(compute_sem);
}

void GenerationAndHandOff(benchmark::State& state) {
    setBoard(state.range(0));
    for (auto _ : state) {
        generationWithHandOff();
        state.PauseTiming();
        running().display.Settle();
        state.ResumeTiming();
    }
    state.counters["live_cells"] = double(world.size());
}

void DrawBoard(benchmark::State& state) {
    setBoard(state.range(0));
    Running& r = running();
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
        running().display.Settle();
    }
}

// An empty board: what the update itself costs, whatever the board holds.
void SettleOnly(benchmark::State& state) {
    setBoard(0);
    for (auto _ : state) {
        running().app->lifeView->Invalidate();
        running().display.Settle();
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
    running();
    // Standard output carries the board view's own lines (the update rectangles), so the
    // results go to standard error.
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The application's loop is ended as a user would: it asks itself to quit.
    running().app->PostMessage(B_QUIT_REQUESTED);
    running().loop.join();
    delete running().app;
    return 0;
}
