// SPDX-License-Identifier: MIT
// nextGeneration on named workloads, alone and with its hand-off as the application makes it,
// and board copies, each beside the plain reference. Before any timing, each workload is run
// once by both and compared after every step.

#include "bench/BoardComparison.h"
#include "bench/GenerationRuns.h"
#include "bench/MemoryUse.h"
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

// Runs the workload both ways and aborts at the first generation whose boards differ, the
// stepped ones or the view's.
template <class EngineRun, class ReferenceRun>
void checkSameAsReference(const Workload& workload, const std::string& way) {
    static std::set<std::string> checked;
    if (!checked.insert(workload.name + way).second) {
        return;
    }
    EngineRun engine(workload.cells);
    ReferenceRun reference(workload.cells);
    for (int generation = 1; generation <= workload.generations; ++generation) {
        engine.Step();
        reference.Step();
        std::string difference = describeDifference(engine.World(), reference.World());
        if (difference.empty())
            difference = describeDifference(engine.View(), reference.View());
        if (!difference.empty()) {
            std::fprintf(stderr,
                         "%s%s: the engine and the reference differ after generation %d: %s\n",
                         workload.name.c_str(), way.c_str(), generation, difference.c_str());
            std::abort();
        }
    }
}

template <class Run, class EngineRun, class ReferenceRun>
void runGenerations(benchmark::State& state, const Workload& workload, const std::string& way) {
    checkSameAsReference<EngineRun, ReferenceRun>(workload, way);
    double liveCellGenerations = 0;
    std::optional<Run> run;
    for (auto _ : state) {
        state.PauseTiming();
        run.emplace(workload.cells);
        state.ResumeTiming();
        for (int generation = 0; generation < workload.generations; ++generation) {
            liveCellGenerations += static_cast<double>(run->World().size());
            run->Step();
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["live_cells/s"] =
        benchmark::Counter(liveCellGenerations, benchmark::Counter::kIsRate);
}

// The optional is empty at each emplace, so the timed part is construction alone; destroying the
// copy happens with the clock paused.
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

// The target already holds a full board of equal size, so the time includes whatever the map does
// with its old entries, unlike in copyConstruct.
template <class Map>
void copyAssign(benchmark::State& state, int entries) {
    const Map source = boardOf<Map>(scatteredPlaces(entries));
    Map target = source;
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target);
    }
    // For example, 50 iterations of 100000 entries in 2 measured seconds give 2500000 entries per
    // second.
    state.counters["entries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * entries, benchmark::Counter::kIsRate);
}

void registerGenerations(const Workload& workload) {
    benchmark::RegisterBenchmark((workload.name + "/engine").c_str(),
                                 runGenerations<EngineSteps, EngineSteps, ReferenceSteps>, workload,
                                 "")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((workload.name + "/reference").c_str(),
                                 runGenerations<ReferenceSteps, EngineSteps, ReferenceSteps>,
                                 workload, "")
        ->Unit(benchmark::kMillisecond);
}

// Each generation followed by its hand-off, as the application runs them.
void registerHandedOff(const Workload& workload) {
    const std::string way = "/handed-off";
    benchmark::RegisterBenchmark((workload.name + way + "/engine").c_str(),
                                 runGenerations<EngineHandOffs, EngineHandOffs, ReferenceHandOffs>,
                                 workload, way)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        (workload.name + way + "/reference").c_str(),
        runGenerations<ReferenceHandOffs, EngineHandOffs, ReferenceHandOffs>, workload, way)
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
    registerGenerations(acornWorkload());
    registerHandedOff(soupWorkload());
    registerHandedOff(millionSoupWorkload());
    registerHandedOff(acornWorkload());
    registerCopies(100000);
    registerCopies(1000000);

    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
