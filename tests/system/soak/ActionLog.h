// SPDX-License-Identifier: MIT
#pragma once

// What the random user did: every action numbered, the latest ones kept word for word so that a
// failure can say what led to it, and a tally of each kind with the time it took, up to the
// next entry (so with the settling after it), for the run's report.
//
// Threads: the soak's driver thread only.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

namespace soak {

class ActionLog {
public:
    // `kind` names the action for the tally; `details` say where and how.
    void Note(const std::string& kind, const std::string& details = "");
    // A step of the soak itself (a check, the quit), logged and timed but not counted.
    void Phase(const std::string& name);
    int64_t Count() const { return fCount; }

    // The latest entries, oldest first, one a line.
    void WriteRecent(std::FILE* out) const;
    // How many actions of each kind were made, and how long they took, slowest kinds first.
    void WriteTally(std::FILE* out);

private:
    static constexpr size_t kKept = 40;

    struct Tally {
        int64_t count = 0;
        std::chrono::steady_clock::duration time{};
    };

    void Begin(const std::string& kind, std::string line);

    std::deque<std::string> fRecent;
    std::map<std::string, Tally> fTally;
    int64_t fCount = 0;
    std::string fCurrent;
    std::chrono::steady_clock::time_point fCurrentSince;
};

} // namespace soak
