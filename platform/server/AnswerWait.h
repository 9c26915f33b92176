#pragma once

// Waiting for the display's answers. A wait has no bound until a deadline is set, which the
// server does once the application has begun to quit; from then on every wait, also one under
// way, gives up at that deadline.
//
// Threads: any thread may wait, answer or set the deadline. The wait's own lock guards what
// `done` reads and what `answer` writes; it is held only for those and never while waiting.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace platform {

class AnswerWait {
public:
    using Clock = std::chrono::steady_clock;

    // Returns true once done() holds, false once the deadline has passed first.
    template <typename Done>
    bool Wait(Done done) {
        std::unique_lock lock(fLock);
        for (;;) {
            if (done())
                return true;
            if (!fDeadline) {
                fChanged.wait(lock);
            } else if (fChanged.wait_until(lock, *fDeadline) == std::cv_status::timeout) {
                return done();
            }
        }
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

    // The first deadline set holds.
    void SetDeadline(Clock::time_point deadline) {
        Give([&] {
            if (!fDeadline)
                fDeadline = deadline;
        });
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    std::optional<Clock::time_point> fDeadline;
};

} // namespace platform
