// SPDX-License-Identifier: MIT
#pragma once

// A counting semaphore: its free units and its queue of waiters, in arrival order. The kernel
// lock guards it; its methods are called with that lock held and never wait. A waiter lives
// on the waiting thread's stack for as long as it is queued, so queuing allocates nothing.

#include "platform/kernel/OS.h"

#include <array>

namespace platform {

class Thread;

// The result of a wait that is still going on.
constexpr status_t kWaitPending = 1;

struct SemaphoreWaiter {
    Thread& thread;
    int32 count;
    status_t result = kWaitPending;
    SemaphoreWaiter* previous = nullptr;
    SemaphoreWaiter* next = nullptr;
};

class Semaphore {
public:
    Semaphore(sem_id id, int32 count, const char* name);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    sem_id Id() const { return fId; }
    const char* Name() const { return fName.data(); }
    // Free units, or minus the units asked for by its waiters when none are free.
    int32 ReportedCount() const;

    // Queues the waiter at the back and serves the queue: it may be granted at once.
    void Enqueue(SemaphoreWaiter& waiter);
    // Takes a waiter that gives up out of the queue, then serves the queue: a large request
    // at its head may have held smaller ones back.
    void Withdraw(SemaphoreWaiter& waiter);
    bool CanRelease(int32 count) const;
    void Release(int32 count);
    // Grants units to waiters in arrival order, skipping halted ones, until the first waiter
    // that is not halted asks for more than is free. Call after anything that may let a waiter
    // go: units released, a waiter withdrawn, a halted waiter resumed.
    void ServeWaiters();
    // Empties the queue without waking anyone: after fork, its waiters do not exist.
    void ForgetWaiters();

private:
    void Unlink(SemaphoreWaiter& waiter);
    void Finish(SemaphoreWaiter& waiter, status_t result);

    const sem_id fId;
    std::array<char, B_OS_NAME_LENGTH> fName{};
    int32 fCount;
    SemaphoreWaiter* fHead = nullptr;
    SemaphoreWaiter* fTail = nullptr;
};

} // namespace platform
