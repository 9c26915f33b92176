#pragma once

// Turns a hang into a failure: if the test is still running after `seconds`, says so and
// aborts the test process. Every test that waits on another thread starts one.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(int seconds = 20)
        : fThread([this, seconds] {
              std::unique_lock lock(fMutex);
              if (!fDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return fStop; })) {
                  std::fprintf(stderr, "watchdog: the test hung for %d s\n", seconds);
                  std::abort();
              }
          }) {}

    ~Watchdog() {
        {
            std::lock_guard lock(fMutex);
            fStop = true;
        }
        fDone.notify_one();
        fThread.join();
    }

private:
    std::mutex fMutex;
    std::condition_variable fDone;
    bool fStop = false;
    std::thread fThread;
};
