// SPDX-License-Identifier: MIT
#pragma once

// Turns a hang into a failure: if the scope is still alive after the bound, the watchdog says
// which test hung and aborts the test process. Every test that waits on another thread starts
// one. Owned by the test's thread; its own thread only waits.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    // `note` is added to the message, for example where the test left its screenshots.
    explicit Watchdog(std::chrono::seconds bound = std::chrono::seconds(20),
                      std::string note = std::string());
    explicit Watchdog(int seconds) : Watchdog(std::chrono::seconds(seconds)) {}
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fFinished = false;
    std::thread fThread;
};
