// SPDX-License-Identifier: MIT
#include "tests/support/Watchdog.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

Watchdog::Watchdog(std::chrono::seconds bound, std::string note) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                       : std::string("the test");
    if (!note.empty())
        name += " (" + note + ")";
    fThread = std::thread([this, bound, name = std::move(name)] {
        std::unique_lock lock(fLock);
        // The predicate covers spurious wakeups and a destructor that ran before the wait began.
        if (!fDone.wait_for(lock, bound, [this] { return fFinished; })) {
            std::fprintf(stderr, "watchdog: %s still running after %lld s; aborting\n",
                         name.c_str(), static_cast<long long>(bound.count()));
            std::abort();
        }
    });
}

Watchdog::~Watchdog() {
    {
        // Set under the lock so the change cannot slip between the waiter's check and its sleep.
        std::lock_guard lock(fLock);
        fFinished = true;
    }
    fDone.notify_one();
    fThread.join();
}
