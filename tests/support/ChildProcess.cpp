// SPDX-License-Identifier: MIT
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

namespace {

// The test's environment, less DISPLAY when asked, with `added` over it; built before fork,
// since the child may only make async-signal-safe calls until it execs.
std::vector<char*> childEnvironment(bool withoutDisplay, std::vector<std::string>& added) {
    auto replaced = [&added](const char* entry) {
        for (const std::string& variable : added) {
            const size_t name = variable.find('=') + 1;
            if (std::strncmp(entry, variable.c_str(), name) == 0)
                return true;
        }
        return false;
    };
    std::vector<char*> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if ((withoutDisplay && std::strncmp(*entry, "DISPLAY=", 8) == 0) || replaced(*entry))
            continue;
        variables.push_back(*entry);
    }
    for (std::string& variable : added)
        variables.push_back(variable.data());
    variables.push_back(nullptr);
    return variables;
}

// The file, or /dev/null for no path.
int openForWriting(const std::string& path) {
    if (path.empty())
        return open("/dev/null", O_WRONLY | O_CLOEXEC);
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const Options& options, std::string* reason) {
    std::vector<std::string> added = options.environment;
    std::vector<char*> environment = childEnvironment(options.withoutDisplay, added);
    std::string program = options.program;
    std::vector<std::string> words = options.arguments;
    std::vector<char*> arguments = {program.data()};
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int output = options.outputFd >= 0 ? -1 : openForWriting(options.outputPath);
    int errors = openForWriting(options.errorPath);
    if ((options.outputFd < 0 && output < 0) || errors < 0) {
        if (output >= 0)
            close(output);
        if (errors >= 0)
            close(errors);
        *reason = "cannot create the child's output files " + options.outputPath + " and " +
                  options.errorPath;
        return nullptr;
    }
    pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, options.stopSignal);
        if (getppid() != parent)
            _exit(126);
        if (options.inputFd >= 0)
            dup2(options.inputFd, STDIN_FILENO);
        // A test with an application blocks the quit signals; its children start without that.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(options.outputFd >= 0 ? options.outputFd : output, STDOUT_FILENO);
        dup2(options.errorFd >= 0 ? options.errorFd : errors, STDERR_FILENO);
        execvpe(program.c_str(), arguments.data(), environment.data());
        _exit(127);
    }
    if (output >= 0)
        close(output);
    close(errors);
    if (child < 0) {
        *reason = std::string("cannot fork: ") + std::strerror(errno);
        return nullptr;
    }
    // Through syscall(): this glibc's header declares pidfd_open without C linkage.
    int pidFd = int(syscall(SYS_pidfd_open, child, 0));
    if (pidFd < 0) {
        *reason = std::string("pidfd_open: ") + std::strerror(errno);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(child, pidFd, options.stopSignal));
}

ChildProcess::~ChildProcess() {
    if (!fStatus) {
        kill(fId, fStopSignal);
        waitpid(fId, nullptr, 0);
    }
    close(fPidFd);
}

bool ChildProcess::Signal(int signal) {
    return !fStatus && kill(fId, signal) == 0;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds bound) {
    if (fStatus)
        return fStatus;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    pollfd ended{fPidFd, POLLIN, 0};
    int ready;
    do {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        ready = poll(&ended, 1, int(std::max<long long>(left.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(fId, &status, WNOHANG) != fId)
        return std::nullopt;
    fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return fStatus;
}

} // namespace test_support
