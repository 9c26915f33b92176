// SPDX-License-Identifier: MIT
#include "platform/app/LooperLock.h"

#include <algorithm>
#include <chrono>

namespace platform {

bool LooperLock::Acquire(bigtime_t timeout) {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(fMutex);
    if (fOwner == self && fCount > 0) {
        fCount++;
        return true;
    }
    // Waiters take turns in arrival order, so the looper's thread, which locks again right
    // after each dispatch, never starves a thread that waits to lock it.
    const uint64 ticket = fNextTicket++;
    fWaiters.push_back(ticket);
    auto myTurn = [this, ticket] { return fCount == 0 && fWaiters.front() == ticket; };
    if (timeout < 0) {
        fReleased.wait(lock, myTurn);
    } else if (!fReleased.wait_for(lock, std::chrono::microseconds(timeout), myTurn)) {
        std::erase(fWaiters, ticket);
        lock.unlock();
        // The waiter behind this one may be first now.
        fReleased.notify_all();
        return false;
    }
    fWaiters.pop_front();
    fOwner = self;
    fCount = 1;
    return true;
}

bool LooperLock::AcquireIfAlive() {
    {
        std::lock_guard lock(fMutex);
        if (!fAlive)
            return false;
    }
    Acquire(-1);
    {
        std::lock_guard lock(fMutex);
        if (fAlive)
            return true;
    }
    ReleaseOne();
    return false;
}

void LooperLock::ReleaseOne() {
    std::lock_guard lock(fMutex);
    if (--fCount > 0)
        return;
    fOwner = std::thread::id();
    // Every waiter re-checks: one that timed out must not swallow the wake-up of another.
    // Woken under the mutex: the next holder may destroy the lock as soon as it is free.
    fReleased.notify_all();
}

void LooperLock::ReleaseAll() {
    std::lock_guard lock(fMutex);
    if (fOwner != std::this_thread::get_id())
        return;
    fCount = 0;
    fOwner = std::thread::id();
    fReleased.notify_all();
}

bool LooperLock::IsHeldByCaller() const {
    std::lock_guard lock(fMutex);
    return fCount > 0 && fOwner == std::this_thread::get_id();
}

int32 LooperLock::Count() const {
    std::lock_guard lock(fMutex);
    return fCount;
}

void LooperLock::MarkDead() {
    std::lock_guard lock(fMutex);
    fAlive = false;
}

} // namespace platform
