#include "bench/SideBySideReporter.h"

#include <cstdio>

void SideBySideReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.counters.empty()) {
            continue;
        }
        std::string name = run.benchmark_name();
        std::size_t slash = name.rfind('/');
        if (slash == std::string::npos) {
            continue;
        }
        const auto& [unit, counter] = *run.counters.begin();
        Rates& rates = fRates[name.substr(0, slash)];
        rates.unit = unit;
        (name.substr(slash + 1) == "engine" ? rates.engine : rates.reference) = counter.value;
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
