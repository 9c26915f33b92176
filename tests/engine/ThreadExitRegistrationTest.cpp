// SPDX-License-Identifier: MIT
// A thread's first node from the board's pool registers nothing with the C++ runtime's list of
// what to destroy when the thread ends. That registration allocates, and when memory has run out
// the runtime aborts the process ("failed to register TLS destructor") instead of reporting it.
// This program stands between the runtime and its registrations to count them.

#include "engine/World.h"
#include "tests/support/Watchdog.h"

#include <thread>

#include <gtest/gtest.h>

extern "C" int __cxa_thread_atexit_impl(void (*destructor)(void*), void* object, void* dso);

namespace {
thread_local int tRegistrations = 0;
} // namespace

// The compiler registers each thread_local object with a destructor here.
extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso) {
    ++tRegistrations;
    return __cxa_thread_atexit_impl(destructor, object, dso);
}

namespace {

TEST(ThreadExitRegistrationTest, AThreadsFirstNodeRegistersNothingThatNeedsMemory) {
    Watchdog watchdog(20);
    int registrations = -1;
    std::thread([&] {
        Board board;
        board[LPoint(1, 1)].alive = true;
        board.erase(LPoint(1, 1));
        registrations = tRegistrations;
    }).join();
    EXPECT_EQ(registrations, 0);
}

// What the count rests on: a thread_local object with a destructor is registered here.
TEST(ThreadExitRegistrationTest, AThreadLocalWithADestructorIsCounted) {
    struct Counted {
        ~Counted() {}
    };
    int registrations = -1;
    std::thread([&] {
        thread_local Counted counted;
        (void)&counted;
        registrations = tRegistrations;
    }).join();
    EXPECT_EQ(registrations, 1);
}

} // namespace
