#pragma once

// Turns a hang into a failure: aborts the test process unless disarmed within the bound.
// Owned by the test's main thread; its own thread only waits.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound)
        : fThread([this, bound] {
              std::unique_lock<std::mutex> lock(fLock);
              if (!fDone.wait_for(lock, bound, [this] { return fDisarmed; })) {
                  std::fprintf(stderr, "watchdog: the test hung for %lld s\n",
                               static_cast<long long>(bound.count()));
                  std::abort();
              }
          }) {}

    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(fLock);
            fDisarmed = true;
        }
        fDone.notify_one();
        fThread.join();
    }

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fDisarmed = false;
    std::thread fThread;
};
