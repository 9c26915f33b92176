// SPDX-License-Identifier: MIT
// Full speed in the running application: a soup of live cells at density 0.35 at the board's
// top-left corner, in view, run by the compute thread without a pause while the board view
// draws what it is handed. Each iteration is a second of the run: the generations made in it,
// as a rate.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "bench/RunningApp.h"
#include "engine/BoardProtocol.h"
#include "engine/Pace.h"

#include <chrono>
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

namespace {

Board soup(int64 liveCells) {
    const int side = int(std::lround(std::sqrt(double(liveCells) / 0.35)));
    std::mt19937 random(11);
    std::bernoulli_distribution alive(0.35);
    Board board;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (alive(random))
                board[LPoint(float(10 + x), float(10 + y))].alive = true;
    return board;
}

std::uint64_t generationNow() {
    acquire_sem(compute_sem);
    const std::uint64_t generation = worldGeneration;
    release_sem(compute_sem);
    return generation;
}

bool computeThreadIs(int32 state) {
    thread_info info{};
    get_thread_info(runningApp().app->controlsWindow->lifeThread, &info);
    return info.state == state;
}

void FullSpeed(benchmark::State& state) {
    RunningApp& r = runningApp();
    setBoard(soup(state.range(0)));
    const double cellsAtStart = double(world.size());
    const std::uint64_t before = generationNow();
    fullSpeed = true;
    r.app->controlsWindow->PostMessage(kStartCommand);
    while (generationNow() == before)
        snooze(1000);
    double generations = 0;
    for (auto _ : state) {
        const std::uint64_t first = generationNow();
        const auto start = std::chrono::steady_clock::now();
        snooze(1000000);
        const std::uint64_t last = generationNow();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        generations += double(last - first);
    }
    r.app->controlsWindow->PostMessage(kStopCommand);
    while (!computeThreadIs(B_THREAD_SUSPENDED))
        snooze(1000);
    fullSpeed = false;
    r.display.Settle();
    state.counters["generations/s"] = benchmark::Counter(generations, benchmark::Counter::kIsRate);
    state.counters["cells_at_start"] = cellsAtStart;
    state.counters["peak_MiB"] = peakResidentMiB();
}

BENCHMARK(FullSpeed)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);

} // namespace
