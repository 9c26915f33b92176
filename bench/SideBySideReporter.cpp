// SPDX-License-Identifier: MIT
#include "bench/SideBySideReporter.h"

#include <cstdio>

void SideBySideReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions, the median stands for the workload; without, the single run.
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if ((run.run_type != Run::RT_Iteration && !median) || run.counters.empty()) {
            continue;
        }
        std::string name = run.run_name.str();
        std::size_t slash = name.rfind('/');
        if (slash == std::string::npos) {
            continue;
        }
        const auto& [unit, counter] = *run.counters.begin();
        Rates& rates = fRates[name.substr(0, slash)];
        bool engine = name.substr(slash + 1) == "engine";
        // A median replaces whatever is stored and a single run never replaces a median, so it
        // does not matter which arrives first. Among single runs the last one wins.
        if (median || !(engine ? rates.engineFromMedian : rates.referenceFromMedian)) {
            (engine ? rates.engine : rates.reference) = counter.value;
            (engine ? rates.engineFromMedian : rates.referenceFromMedian) = median;
        }
        rates.unit = unit;
    }
}

void SideBySideReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s %16s %16s %8s  %s\n", "workload", "engine", "reference", "ratio", "unit");
    for (const auto& [workload, rates] : fRates) {
        double ratio = rates.reference > 0 ? rates.engine / rates.reference : 0;
        std::printf("%-24s %16.4g %16.4g %7.2fx  %s\n", workload.c_str(), rates.engine,
                    rates.reference, ratio, rates.unit.c_str());
    }
}
