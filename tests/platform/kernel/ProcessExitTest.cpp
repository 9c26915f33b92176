// Ending the process: main returns while spawned threads live on. The child program checks
// that no step ran while its global board was destroyed; here we check that it exits with
// 0, and promptly.

#include "tests/platform/kernel/KernelTestSupport.h"

#include <chrono>
#include <csignal>
#include <future>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using ProcessExitTest = testing::TestWithParam<const char*>;

// Runs the child and gives its wait status, or kills it and gives -1 if it hangs.
int RunChild(const char* mode) {
    const char* path = KERNEL_EXIT_CHILD;
    char* const argv[] = {const_cast<char*>(path), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return -2;
    std::future<int> status = std::async(std::launch::async, [pid] {
        int waitStatus = 0;
        waitpid(pid, &waitStatus, 0);
        return waitStatus;
    });
    if (status.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        kill(pid, SIGKILL);
        status.wait();
        return -1;
    }
    return status.get();
}

TEST_P(ProcessExitTest, MainReturnsWhileSpawnedThreadsLiveOn) {
    const int status = RunChild(GetParam());
    ASSERT_NE(status, -2) << "could not start " << KERNEL_EXIT_CHILD;
    ASSERT_NE(status, -1) << "the child hung at exit";
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(LoopShapes, ProcessExitTest, testing::Values("busy", "paced"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace
