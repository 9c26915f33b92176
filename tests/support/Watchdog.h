#pragma once

// Turns a hang into a failure: if the scope is still alive after the bound, the watchdog says
// which test hung and aborts the test process. Every test that waits on another thread starts
// one. Owned by the test's thread; its own thread only waits.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

class Watchdog {
public:
    // `note` is added to the message, for example where the test left its screenshots.
    explicit Watchdog(std::chrono::seconds bound = std::chrono::seconds(20),
                      std::string note = std::string()) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test != nullptr
                               ? std::string(test->test_suite_name()) + "." + test->name()
                               : std::string("the test");
        if (!note.empty())
            name += " (" + note + ")";
        fThread = std::thread([this, bound, name = std::move(name)] {
            std::unique_lock lock(fLock);
            if (!fDone.wait_for(lock, bound, [this] { return fFinished; })) {
                std::fprintf(stderr, "watchdog: %s still running after %lld s; aborting\n",
                             name.c_str(), static_cast<long long>(bound.count()));
                std::abort();
            }
        });
    }
    explicit Watchdog(int seconds) : Watchdog(std::chrono::seconds(seconds)) {}

    ~Watchdog() {
        {
            std::lock_guard lock(fLock);
            fFinished = true;
        }
        fDone.notify_one();
        fThread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fFinished = false;
    std::thread fThread;
};
