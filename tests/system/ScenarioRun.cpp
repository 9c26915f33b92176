#include "tests/system/ScenarioRun.h"

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace scenario {

namespace {

constexpr int kPageSize = 4096;

std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string readAll(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t count; (count = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, size_t(count));
    return text;
}

// Waits for the child without polling; false, with the child killed, after `bound`.
bool reap(pid_t child, std::chrono::seconds bound, int* status) {
    std::mutex mutex;
    std::condition_variable changed;
    bool reaped = false;
    std::thread reaper([&] {
        int result = 0;
        waitpid(child, &result, 0);
        std::lock_guard lock(mutex);
        *status = result;
        reaped = true;
        changed.notify_all();
    });
    bool ended;
    {
        std::unique_lock lock(mutex);
        ended = changed.wait_for(lock, bound, [&] { return reaped; });
    }
    if (!ended)
        kill(child, SIGKILL);
    reaper.join();
    return ended;
}

} // namespace

Outcome run(const std::string& program, const std::string& scenarioName, Output output,
            std::chrono::seconds bound) {
    Outcome outcome;
    const std::string errorsPath = ::testing::TempDir() + "scenario_" + scenarioName + ".err";
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (output == Output::Discarded) {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            return outcome;
        fcntl(pipeEnds[1], F_SETPIPE_SZ, kPageSize);
        if (output == Output::ClosedPipe) {
            close(pipeEnds[0]);
            pipeEnds[0] = -1;
        }
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorsPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string path = program;
    std::string name = scenarioName;
    char* argv[] = {path.data(), name.data(), nullptr};
    pid_t child = 0;
    const auto started = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, path.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (spawned == 0) {
        int status = 0;
        outcome.ended = reap(child, bound, &status);
        outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        if (outcome.ended)
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.errors = contents(errorsPath);
    }
    if (pipeEnds[0] >= 0) {
        outcome.output = readAll(pipeEnds[0]);
        close(pipeEnds[0]);
    }
    return outcome;
}

} // namespace scenario
