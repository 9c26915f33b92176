/*
 * A thread of its own waits on a condition variable for the flag that the destructor sets. If the
 * bound passes first, it names what hung and aborts; otherwise the destructor wakes and joins it.
 */
#pragma once

// Turns a hang into a failure: aborts the test process if not destroyed within the bound.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace platform {

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound, const char* what = "the test")
        : fThread([this, bound, what] {
              std::unique_lock lock(fLock);
              // The predicate also covers a flag set before the wait began, when the notification
              // would find nobody waiting.
              if (!fDone.wait_for(lock, bound, [this] { return fDisarmed; })) {
                  std::fprintf(stderr, "watchdog: %s hung for %lld s\n", what,
                               static_cast<long long>(bound.count()));
                  std::abort();
              }
          }) {}

    ~Watchdog() {
        {
            std::lock_guard lock(fLock);
            fDisarmed = true;
        }
        fDone.notify_all();
        fThread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fDisarmed = false;
    // Declared last, so the mutex, condition variable and flag exist before the thread starts
    // using them.
    std::thread fThread;
};

} // namespace platform
