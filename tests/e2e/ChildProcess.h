#pragma once

// The real program run as a child of the test, with its standard output and error in files.
//
// The child is killed when the test process ends, however it ends (a watchdog's abort too), and
// by the destructor if it still runs. The test's thread only.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

class ChildProcess {
public:
    struct Options {
        std::string program;
        std::string outputPath;
        std::string errorPath;
        // Runs the child with DISPLAY removed from its environment.
        bool withoutDisplay = false;
        // Its arguments after the program's name.
        std::vector<std::string> arguments = {};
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
    ChildProcess(pid_t id, int pidFd) : fId(id), fPidFd(pidFd) {}

    pid_t fId;
    int fPidFd;
    std::optional<int> fStatus;
};

} // namespace e2e
