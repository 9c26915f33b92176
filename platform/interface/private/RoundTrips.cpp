// SPDX-License-Identifier: MIT
#include "platform/interface/private/RoundTrips.h"

#include "platform/interface/private/WindowSink.h"

#include <chrono>

namespace platform {

RoundTrips& RoundTrips::Get() {
    static RoundTrips* trips = new RoundTrips;
    return *trips;
}

RoundTrips::Result RoundTrips::Run(const std::vector<BMessenger>& windows, bigtime_t timeout) {
    std::vector<int64> pending;
    for (const BMessenger& window : windows) {
        int64 ticket;
        {
            std::lock_guard lock(fMutex);
            ticket = fNextTicket++;
        }
        BMessage message(B_WINDOW_ROUND_TRIP);
        message.AddInt64("ticket", ticket);
        if (window.SendMessage(message) == B_OK)
            pending.push_back(ticket);
    }
    Result result;
    std::unique_lock lock(fMutex);
    // One deadline serves all the windows, so waiting for several takes no longer than `timeout`
    // in total.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout);
    for (size_t i = 0; i < pending.size(); ++i) {
        int64 ticket = pending[i];
        if (!fAnswered.wait_until(lock, deadline, [&] { return fAnswers.count(ticket) != 0; })) {
            for (size_t late = i; late < pending.size(); ++late) {
                // An answer that is already there is dropped; a ticket without one is remembered,
                // so that Answer() discards it later instead of storing what nobody collects.
                if (fAnswers.erase(pending[late]) == 0)
                    fAbandoned.insert(pending[late]);
            }
            return result;
        }
        result.idle = result.idle && fAnswers[ticket];
        fAnswers.erase(ticket);
    }
    result.answered = true;
    return result;
}

void RoundTrips::Answer(int64 ticket, bool idle) {
    {
        std::lock_guard lock(fMutex);
        if (fAbandoned.erase(ticket) != 0)
            return;
        fAnswers[ticket] = idle;
    }
    fAnswered.notify_all();
}

} // namespace platform
