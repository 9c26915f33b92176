// SPDX-License-Identifier: MIT
#pragma once

// Runs a scenario program (the program's stand-in on the headless display) as a child process
// and reports how it ended: its status, its standard error, and, when asked, its standard output.
// A child still running after the bound is killed and counts as hung. The test's thread only.

#include <chrono>
#include <string>

namespace scenario {

enum class Output {
    Discarded,
    // A pipe whose reading end is closed before the child starts: every write fails.
    ClosedPipe,
    // A pipe of one page that nobody reads while the child runs; read once it has ended.
    BlockedPipe,
};

struct Outcome {
    bool ended = false;
    // The exit status, or 128 + the signal that ended it.
    int status = -1;
    std::string errors;
    std::string output;
    std::chrono::milliseconds took{0};
};

Outcome run(const std::string& program, const std::string& scenario, Output output,
            std::chrono::seconds bound);

} // namespace scenario
