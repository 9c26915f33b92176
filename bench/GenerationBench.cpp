// SPDX-License-Identifier: MIT
// nextGeneration on named workloads, and board copies, each beside the plain reference.
// Before any timing, each workload is run once by both and compared after every step.

#include "bench/BoardComparison.h"
#include "bench/MemoryUse.h"
#include "bench/ReferenceGeneration.h"
#include "bench/SideBySideReporter.h"
#include "bench/Workloads.h"
#include "engine/Generation.h"
#include "engine/World.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include <benchmark/benchmark.h>

namespace {

template <class Map>
Map boardOf(const std::vector<LPoint>& cells) {
    Map board;
    for (LPoint place : cells) {
        board[place].alive = true;
    }
    return board;
}

// Runs the workload with both steps and aborts at the first step whose boards differ.
void checkSameAsReference(const Workload& workload) {
    static std::set<std::string> checked;
    if (!checked.insert(workload.name).second) {
        return;
    }
    Board board = boardOf<Board>(workload.cells);
    ReferenceBoard reference = boardOf<ReferenceBoard>(workload.cells);
    for (int generation = 1; generation <= workload.generations; ++generation) {
        nextGeneration(board);
        referenceGeneration(reference);
        std::string difference = describeDifference(board, reference);
        if (!difference.empty()) {
            std::fprintf(stderr,
                         "%s: the engine and the reference differ after generation %d: %s\n",
                         workload.name.c_str(), generation, difference.c_str());
            std::abort();
        }
    }
}

template <class Map, void (*Step)(Map&)>
void runGenerations(benchmark::State& state, const Workload& workload) {
    checkSameAsReference(workload);
    const Map start = boardOf<Map>(workload.cells);
    double liveCellGenerations = 0;
    std::optional<Map> board;
    for (auto _ : state) {
        state.PauseTiming();
        board.emplace(start);
        state.ResumeTiming();
        for (int generation = 0; generation < workload.generations; ++generation) {
            liveCellGenerations += static_cast<double>(board->size());
            Step(*board);
        }
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["live_cells/s"] =
        benchmark::Counter(liveCellGenerations, benchmark::Counter::kIsRate);
}

template <class Map>
void copyConstruct(benchmark::State& state, int entries) {
    const Map source = boardOf<Map>(scatteredPlaces(entries));
    std::optional<Map> copy;
    for (auto _ : state) {
        copy.emplace(source);
        benchmark::DoNotOptimize(*copy);
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["entries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * entries, benchmark::Counter::kIsRate);
}

template <class Map>
void copyAssign(benchmark::State& state, int entries) {
    const Map source = boardOf<Map>(scatteredPlaces(entries));
    Map target = source;
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target);
    }
    state.counters["entries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * entries, benchmark::Counter::kIsRate);
}

void registerGenerations(const Workload& workload) {
    benchmark::RegisterBenchmark((workload.name + "/engine").c_str(),
                                 runGenerations<Board, nextGeneration>, workload)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((workload.name + "/reference").c_str(),
                                 runGenerations<ReferenceBoard, referenceGeneration>, workload)
        ->Unit(benchmark::kMillisecond);
}

void registerCopies(int entries) {
    std::string size = std::to_string(entries);
    benchmark::RegisterBenchmark(("CopyConstruct/" + size + "/engine").c_str(),
                                 copyConstruct<Board>, entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("CopyConstruct/" + size + "/reference").c_str(),
                                 copyConstruct<ReferenceBoard>, entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("CopyAssign/" + size + "/engine").c_str(), copyAssign<Board>,
                                 entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("CopyAssign/" + size + "/reference").c_str(),
                                 copyAssign<ReferenceBoard>, entries)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    // First, while the node pool is still untouched.
    MemoryPerEntry memory = measureMemoryPerEntry(1000000);
    std::printf("heap per entry of a %zu-entry board: engine %.1f bytes, reference %.1f bytes\n",
                memory.entries, memory.engine, memory.reference);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerGenerations(rPentominoWorkload());
    registerGenerations(gosperGunWorkload());
    registerGenerations(soupWorkload());
    registerGenerations(sparseWorkload());
    registerCopies(100000);
    registerCopies(1000000);

    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
