/*
 * Starts a thread that waits on a condition variable until the destructor sets the shared flag or
 * the bound passes, and aborts the process in the second case.
 */
#include "tests/platform/kernel/Watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

Watchdog::Watchdog(std::chrono::seconds bound) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                       : std::string("a test");
    fThread = std::thread([this, bound, name = std::move(name)] {
        std::unique_lock lock(fLock);
        // The flag is checked under the lock, so a notification sent before the wait begins is not
        // lost.
        if (!fDone.wait_for(lock, bound, [this] { return fFinished; })) {
            std::fprintf(stderr, "watchdog: %s still running after %lld s; aborting\n",
                         name.c_str(), static_cast<long long>(bound.count()));
            std::abort();
        }
    });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(fLock);
        fFinished = true;
    }
    fDone.notify_one();
    fThread.join();
}
