// SPDX-License-Identifier: MIT
#include "tests/system/ScenarioRun.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/OwnTempPath.h"

#include <cstdio>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace scenario {

namespace {

constexpr int kPageSize = 4096;

std::string readAll(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t count; (count = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, size_t(count));
    return text;
}

} // namespace

Outcome run(const std::string& program, const std::string& scenarioName, Output output,
            std::chrono::seconds bound) {
    Outcome outcome;
    test_support::ChildProcess::Options options;
    options.program = program;
    options.arguments = {scenarioName};
    options.errorPath = test_support::own_temp_path("scenario_" + scenarioName, ".err");
    int pipeEnds[2] = {-1, -1};
    if (output != Output::Discarded) {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            return outcome;
        fcntl(pipeEnds[1], F_SETPIPE_SZ, kPageSize);
        if (output == Output::ClosedPipe) {
            close(pipeEnds[0]);
            pipeEnds[0] = -1;
        }
        options.outputFd = pipeEnds[1];
    }
    const auto started = std::chrono::steady_clock::now();
    std::string reason;
    std::unique_ptr<test_support::ChildProcess> child =
        test_support::ChildProcess::Start(options, &reason);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (child) {
        // One still running after the bound is killed as the child goes, and counts as hung.
        const std::optional<int> status = child->WaitForExit(bound);
        outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        outcome.ended = status.has_value();
        outcome.status = status.value_or(-1);
        child.reset();
        outcome.errors = test_support::file_text(options.errorPath);
        std::remove(options.errorPath.c_str());
    }
    if (pipeEnds[0] >= 0) {
        outcome.output = readAll(pipeEnds[0]);
        close(pipeEnds[0]);
    }
    return outcome;
}

} // namespace scenario
