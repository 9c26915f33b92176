// SPDX-License-Identifier: MIT
#pragma once

// Round trips through windows' queues: a message posted to a window (B_WINDOW_ROUND_TRIP) is
// answered once the window has handled everything queued before it and drawn what that asked
// for. Tests use them to wait until the windows have caught up with the input they were given.
//
// Threads: any thread may start and wait; windows answer on their own thread, or on the thread
// that destroys them for round trips they never reached. One mutex guards the process's
// answers; the waiter waits on a condition, with a time-out.

#include "platform/app/Messenger.h"
#include "platform/support/SupportDefs.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace platform {

class RoundTrips {
public:
    // The process's round trips; never destroyed, so windows may answer while it ends.
    static RoundTrips& Get();

    struct Result {
        // Every window answered in time.
        bool answered = false;
        // Every window had nothing more to do when it answered.
        bool idle = true;
    };
    // Sends a round trip to each window and waits at most `timeout` microseconds for all of
    // them. A window that has gone counts as answered and idle; one that goes before it
    // answers, as answered and busy.
    Result Run(const std::vector<BMessenger>& windows, bigtime_t timeout);

    // A window's answer: `idle` when nothing was left in its queue or waiting to be drawn.
    void Answer(int64 ticket, bool idle);

private:
    RoundTrips() = default;

    std::mutex fMutex;
    std::condition_variable fAnswered;
    int64 fNextTicket = 1;
    // The answers not yet collected, and the tickets nobody waits for any more.
    std::map<int64, bool> fAnswers;
    std::set<int64> fAbandoned;
};

} // namespace platform
