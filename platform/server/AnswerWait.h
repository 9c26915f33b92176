// SPDX-License-Identifier: MIT
#pragma once

// Waiting for the display's answers. A wait has no bound until one is set, which the server
// does once the application has begun to quit; from then on no wait lasts longer than the
// bound, counted from when it began, or, for one already waiting, from when the bound was set.
//
// Threads: any thread may wait, answer or set the bound. The wait's own lock guards what
// `done` reads and what `answer` writes; it is held only for those and never while waiting.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace platform {

class AnswerWait {
public:
    using Clock = std::chrono::steady_clock;

    // Returns true once done() holds, false once the bound has passed first.
    template <typename Done>
    bool Wait(Done done) {
        const Clock::time_point began = Clock::now();
        std::unique_lock lock(fLock);
        // Destroyed before `lock`, so that the count also falls under the lock.
        CountedWaiter counted(fWaiting);
        for (;;) {
            if (done())
                return true;
            if (!fBoundSet) {
                fChanged.wait(lock);
                continue;
            }
            const Clock::time_point deadline = std::max(began, *fBoundSet) + fBound;
            if (fChanged.wait_until(lock, deadline) == std::cv_status::timeout)
                return done();
        }
    }

    // How many threads wait now: for tests, which need to see a caller already waiting.
    int Waiting() {
        std::lock_guard lock(fLock);
        return fWaiting;
    }

    // Runs `answer` under the lock, then wakes the waiters to look again.
    template <typename Answer>
    void Give(Answer answer) {
        {
            std::lock_guard lock(fLock);
            answer();
        }
        fChanged.notify_all();
    }

    // The first bound set holds.
    void SetBound(Clock::duration bound) {
        Give([&] {
            if (fBoundSet)
                return;
            fBoundSet = Clock::now();
            fBound = bound;
        });
    }

private:
    struct CountedWaiter {
        explicit CountedWaiter(int& count) : fCount(count) { ++fCount; }
        ~CountedWaiter() { --fCount; }
        CountedWaiter(const CountedWaiter&) = delete;
        CountedWaiter& operator=(const CountedWaiter&) = delete;
        int& fCount;
    };

    std::mutex fLock;
    std::condition_variable fChanged;
    // When the bound was set, if it was.
    std::optional<Clock::time_point> fBoundSet;
    Clock::duration fBound{};
    int fWaiting = 0;
};

} // namespace platform
