// SPDX-License-Identifier: MIT
#pragma once

// What the kernel kit's tests share: a fixture with a watchdog, spawning a callable, and
// waiting (with a wide bound) until a thread is where the test needs it.

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OS.h"
#include "tests/support/Watchdog.h"

#include <type_traits>

#include <gtest/gtest.h>

// The bound for anything that should happen at once; only a fault reaches it.
constexpr bigtime_t kPatience = 5'000'000;

class KernelTest : public testing::Test {
private:
    Watchdog fWatchdog;
};

// Spawns a thread that calls body() (returning its int32, or B_OK for void). The body must
// outlive the thread.
template <typename Body>
thread_id SpawnBody(Body& body, const char* name = "test thread") {
    auto run = [](void* data) -> int32 {
        Body& called = *static_cast<Body*>(data);
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            called();
            return B_OK;
        } else {
            return called();
        }
    };
    return spawn_thread(run, name, B_NORMAL_PRIORITY, &body);
}

template <typename Body>
thread_id StartBody(Body& body, const char* name = "test thread") {
    const thread_id thread = SpawnBody(body, name);
    if (thread > 0)
        resume_thread(thread);
    return thread;
}

inline testing::AssertionResult Reaches(thread_id thread, thread_state state) {
    const status_t status = platform::Kernel::Get().WaitForThreadState(thread, state, kPatience);
    if (status == B_OK)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "thread " << thread << " did not reach state " << state << ": " << status;
}

inline testing::AssertionResult Ends(thread_id thread) {
    if (platform::Kernel::Get().WaitForThreadEnd(thread, kPatience) == B_OK)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "thread " << thread << " did not end";
}

// Waits for the thread and gives its exit value, or the error of the wait.
inline status_t Join(thread_id thread) {
    status_t exitValue = B_ERROR;
    const status_t status = wait_for_thread(thread, &exitValue);
    return status == B_OK ? exitValue : status;
}

inline int32 SemCount(sem_id sem) {
    int32 count = 0;
    EXPECT_EQ(get_sem_count(sem, &count), B_OK);
    return count;
}
