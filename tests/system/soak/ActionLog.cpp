// SPDX-License-Identifier: MIT
#include "tests/system/soak/ActionLog.h"

#include <algorithm>
#include <vector>

namespace soak {

void ActionLog::Begin(const std::string& kind, std::string line) {
    const auto now = std::chrono::steady_clock::now();
    if (!fCurrent.empty())
        fTally[fCurrent].time += now - fCurrentSince;
    fCurrent = kind;
    fCurrentSince = now;
    ++fTally[kind].count;
    fRecent.push_back(std::move(line));
    // Each call adds one line, so dropping one is enough to hold the limit.
    if (fRecent.size() > kKept)
        fRecent.pop_front();
}

void ActionLog::Note(const std::string& kind, const std::string& details) {
    ++fCount;
    Begin(kind, "#" + std::to_string(fCount) + " " + kind + (details.empty() ? "" : " " + details));
}

void ActionLog::Phase(const std::string& name) {
    Begin("(" + name + ")", "-- " + name);
}

void ActionLog::WriteRecent(std::FILE* out) const {
    for (const std::string& line : fRecent)
        std::fprintf(out, "  %s\n", line.c_str());
}

void ActionLog::WriteTally(std::FILE* out) {
    // This must come before the copy below, or the last entry's time would be missing from it.
    Begin("(report)", "-- report");
    std::vector<std::pair<std::string, Tally>> kinds(fTally.begin(), fTally.end());
    std::sort(kinds.begin(), kinds.end(),
              [](const auto& a, const auto& b) { return a.second.time > b.second.time; });
    for (const auto& [kind, tally] : kinds) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tally.time).count();
        std::fprintf(out, "  %-32s %6lld %8lld ms\n", kind.c_str(),
                     static_cast<long long>(tally.count), static_cast<long long>(ms));
    }
}

} // namespace soak
