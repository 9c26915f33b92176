// SPDX-License-Identifier: MIT
// Ending the process: main returns while spawned threads live on. The child program checks
// that no step ran while its global board was destroyed; here we check that it exits with
// 0, and promptly.

#include "tests/platform/kernel/KernelTestSupport.h"
#include "tests/support/ChildProcess.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

bool gInForkedChild = false;

} // namespace

// Threads left behind by fork keep their heap blocks out of the leak checker's sight in the
// child; only the parent's leaks count.
extern "C" int __lsan_is_turned_off() {
    return gInForkedChild ? 1 : 0;
}

namespace {

using ProcessExitTest = testing::TestWithParam<const char*>;

// Gives the child's wait status, or kills it and gives -1 if it hangs.
int AwaitChild(pid_t pid) {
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
    test_support::ChildProcess::Options options;
    options.program = KERNEL_EXIT_CHILD;
    options.arguments = {GetParam()};
    std::string reason;
    auto child = test_support::ChildProcess::Start(options, &reason);
    ASSERT_TRUE(child) << "could not start " << KERNEL_EXIT_CHILD << ": " << reason;
    const std::optional<int> status = child->WaitForExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the child hung at exit";
    ASSERT_LT(*status, 128) << "the child died of signal " << *status - 128;
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(LoopShapes, ProcessExitTest, testing::Values("busy", "paced"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace

namespace {

using ForkTest = KernelTest;

// After fork only the forking thread exists in the child: neither the exit nor a semaphore
// may wait for, or hand units to, the threads left behind.
TEST_F(ForkTest, ChildExitsWithoutWaitingForThreadsLeftBehind) {
    std::atomic<bool> inside{false};
    std::atomic<bool> stop{false};
    auto running = [&] {
        inside = true;
        inside.notify_one();
        stop.wait(false); // its own code, no kernel call
    };
    const sem_id sem = create_sem(0, "forked");
    auto waiting = [sem] { return acquire_sem(sem); };
    const thread_id runner = StartBody(running, "running");
    const thread_id waiter = StartBody(waiting, "waiting");
    inside.wait(false);
    ASSERT_TRUE(Reaches(waiter, B_THREAD_WAITING));

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        gInForkedChild = true;
        if (release_sem(sem) != B_OK || acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0) != B_OK)
            _exit(3); // the unit went to a waiter that is not there
        std::exit(0);
    }
    const int status = AwaitChild(pid);
    EXPECT_NE(status, -1) << "the child hung at exit";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;

    stop = true;
    stop.notify_one();
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(Join(runner), B_OK);
    EXPECT_EQ(Join(waiter), B_OK);
}

} // namespace
