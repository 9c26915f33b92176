// SPDX-License-Identifier: MIT
#pragma once

// The console output of Google Benchmark, followed by a table that puts each workload's
// engine rate beside the reference's, with their ratio.

#include <map>
#include <string>

#include <benchmark/benchmark.h>

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Rates {
        double engine = 0;
        double reference = 0;
        bool engineFromMedian = false;
        bool referenceFromMedian = false;
        std::string unit;
    };
    // Keyed by the workload part of "<workload>/engine" and "<workload>/reference".
    std::map<std::string, Rates> fRates;
};
