// SPDX-License-Identifier: MIT
#pragma once

// A looper's lock, kept apart from the looper so that it outlives it: messengers share it
// through the looper's port, and BMessenger::LockTarget() can wait for it, and find out that
// the looper is gone, without touching the looper's memory.
//
// Recursive for the thread that holds it; waiters get it in arrival order. Any thread may try
// to take it. The looper's ending thread marks it dead while holding it, before the looper is
// destroyed; from then on AcquireIfAlive() fails.

#include "platform/support/SupportDefs.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

class LooperLock {
public:
    LooperLock() = default;
    LooperLock(const LooperLock&) = delete;
    LooperLock& operator=(const LooperLock&) = delete;

    // Waits at most `timeout` microseconds (negative: for ever); false on time-out.
    bool Acquire(bigtime_t timeout);
    // Waits for the lock and keeps it only while the looper is alive; false once it is gone
    // or going.
    bool AcquireIfAlive();
    // Gives up one level, or every level the calling thread holds. Once the lock is free
    // neither touches it again, so the next holder may destroy it.
    void ReleaseOne();
    void ReleaseAll();

    bool IsHeldByCaller() const;
    int32 Count() const;

    // The looper is about to be destroyed; the caller holds the lock, or nobody can reach
    // the looper any more.
    void MarkDead();

private:
    mutable std::mutex fMutex;
    std::condition_variable fReleased;
    std::thread::id fOwner;
    int32 fCount = 0;
    // The tickets of the threads waiting for the lock, first come first.
    std::deque<uint64> fWaiters;
    uint64 fNextTicket = 0;
    bool fAlive = true;
};

} // namespace platform
