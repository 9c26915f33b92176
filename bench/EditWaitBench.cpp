// SPDX-License-Identifier: MIT
// How long an edit waits for compute_sem when it arrives while a generation runs: the compute
// thread runs generations with their hand-offs, pausing 2 ms between them, and an edit of one
// cell (as a click makes it) arrives at random moments, each a uniform delay of up to four
// generation periods after the last, so that it may fall anywhere within a generation. Only
// edits that find a generation under way count; their waits are reported as median and 99th
// percentile.

#include "bench/RunningApp.h"
#include "engine/BoardProtocol.h"
#include "engine/HandOff.h"
#include "view/LView.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr bigtime_t kPauseBetweenGenerations = 2000;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs generations with their hand-offs until told to stop, saying when one is under way.
class GenerationLoop {
public:
    GenerationLoop() : fThread([this] { Run(); }) {}
    ~GenerationLoop() { Stop(); }

    void Stop() {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
    }

    bool InGeneration() const { return fInGeneration; }
    int64 Generations() const { return fGenerations; }
    // How long each generation with its hand-off held compute_sem, once the loop has stopped.
    std::vector<double> Durations() {
        Stop();
        return fDurations;
    }

private:
    void Run() {
        while (!fStop) {
            acquire_sem(compute_sem);
            fInGeneration = true;
            const auto start = std::chrono::steady_clock::now();
            Board shownBefore =
                makeGeneration(world, worldGeneration, *runningApp().app, LifeWait::UnlessQuitting);
            fDurations.push_back(millisecondsSince(start));
            fInGeneration = false;
            ++fGenerations;
            release_sem(compute_sem);
            shownBefore.clear();
            snooze(kPauseBetweenGenerations);
        }
    }

    std::atomic<bool> fStop{false};
    std::atomic<bool> fInGeneration{false};
    std::atomic<int64> fGenerations{0};
    std::vector<double> fDurations;
    std::thread fThread;
};

// One cell made alive in both boards, and the redraw it asks for, as an edit does it.
void editOneCell() {
    const LPoint place(9000, 9000);
    world[place].makeAlive();
    LView* view = runningApp().app->lifeView;
    acquire_sem(life_sem);
    view->viewWorld[place].makeAlive();
    release_sem(life_sem);
    view->Invalidate();
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void EditWait(benchmark::State& state) {
    setBoard(state.range(0));
    const std::size_t samples = std::size_t(state.range(1));
    std::vector<double> waits, generations;
    std::mt19937 random(3);
    for (auto _ : state) {
        GenerationLoop loop;
        const auto start = std::chrono::steady_clock::now();
        snooze(500000);
        const double periodMicroseconds =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count() /
            double(std::max<int64>(1, loop.Generations()));
        std::uniform_real_distribution<double> delay(0, 4 * periodMicroseconds);
        while (waits.size() < samples) {
            snooze(bigtime_t(delay(random)));
            if (!loop.InGeneration())
                continue;
            const auto arrival = std::chrono::steady_clock::now();
            acquire_sem(compute_sem);
            waits.push_back(millisecondsSince(arrival));
            editOneCell();
            release_sem(compute_sem);
        }
        generations = loop.Durations();
    }
    runningApp().display.Settle();
    state.counters["wait_median_ms"] = percentile(waits, 0.5);
    state.counters["wait_p99_ms"] = percentile(waits, 0.99);
    state.counters["edits"] = double(waits.size());
    state.counters["generation_median_ms"] = percentile(generations, 0.5);
}

BENCHMARK(EditWait)
    ->Args({10000, 400})
    ->Args({100000, 200})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
