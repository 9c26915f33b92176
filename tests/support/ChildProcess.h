// SPDX-License-Identifier: MIT
#pragma once

// A program run as a child of the test (the real program, a scenario, a helper), with its
// standard output and error where the test wants them.
//
// The child gets its stop signal when the test process ends, however it ends (a watchdog's
// abort too), and from the destructor if it still runs. The test's thread only.

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test_support {

class ChildProcess {
public:
    struct Options {
        // A path, or a name looked up in PATH.
        std::string program;
        // Standard output and error go to these files, or nowhere (/dev/null) when empty.
        std::string outputPath;
        std::string errorPath;
        // Runs the child with DISPLAY removed from its environment.
        bool withoutDisplay = false;
        // "NAME=value" entries put into the child's environment, over the test's own.
        std::vector<std::string> environment;
        // Its arguments after the program's name.
        std::vector<std::string> arguments;
        // When not -1, standard output goes to this descriptor instead (the caller keeps it).
        int outputFd = -1;
        // When not -1, standard error goes to this descriptor instead (the caller keeps it).
        int errorFd = -1;
        // When not -1, standard input comes from this descriptor (the caller keeps it);
        // otherwise the child has the test's own.
        int inputFd = -1;
        // What ends the child: SIGTERM lets a server clean up after itself.
        int stopSignal = SIGKILL;
    };

    // Null, with the reason, when the child cannot be started.
    static std::unique_ptr<ChildProcess> Start(const Options& options, std::string* reason);

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Id() const { return fId; }
    bool Signal(int signal);
    // Its exit status (128 + the signal's number when a signal ended it), or nothing when it
    // still runs after `bound`. Blocks without spinning.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound);
    bool IsRunning() { return !WaitForExit(std::chrono::milliseconds(0)).has_value(); }

private:
    ChildProcess(pid_t id, int pidFd, int stopSignal)
        : fId(id), fPidFd(pidFd), fStopSignal(stopSignal) {}

    pid_t fId;
    int fPidFd;
    int fStopSignal;
    std::optional<int> fStatus;
};

} // namespace test_support
