// SPDX-License-Identifier: MIT
#include "platform/kernel/Semaphore.h"

#include "platform/kernel/Name.h"
#include "platform/kernel/Thread.h"

#include <climits>
#include <cstring>

namespace platform {

Semaphore::Semaphore(sem_id id, int32 count, const char* name) : fId(id), fCount(count) {
    copy_name(fName, name);
}

// Deleting the semaphore sends its waiters away; they never touch it again.
Semaphore::~Semaphore() {
    while (fHead != nullptr)
        Finish(*fHead, B_BAD_SEM_ID);
}

int32 Semaphore::ReportedCount() const {
    if (fCount > 0)
        return fCount;
    int64 asked = 0;
    for (const SemaphoreWaiter* waiter = fHead; waiter != nullptr; waiter = waiter->next)
        asked += waiter->count;
    // Waiters asking for 2 and 3 units with none free give -5; a sum past INT32_MAX is reported as
    // -INT32_MAX.
    return asked > INT32_MAX ? INT32_MIN + 1 : static_cast<int32>(-asked);
}

void Semaphore::Enqueue(SemaphoreWaiter& waiter) {
    waiter.previous = fTail;
    waiter.next = nullptr;
    if (fTail != nullptr)
        fTail->next = &waiter;
    else
        fHead = &waiter;
    fTail = &waiter;
    waiter.thread.SetQueuedOn(this);
    ServeWaiters();
}

void Semaphore::Withdraw(SemaphoreWaiter& waiter) {
    Unlink(waiter);
    ServeWaiters();
}

bool Semaphore::CanRelease(int32 count) const {
    // fCount is never negative, so this subtraction cannot overflow, while fCount + count could.
    return count <= INT32_MAX - fCount;
}

void Semaphore::Release(int32 count) {
    fCount += count;
    ServeWaiters();
}

void Semaphore::ServeWaiters() {
    SemaphoreWaiter* waiter = fHead;
    while (waiter != nullptr && fCount > 0) {
        // Read before Finish, which clears the waiter's links.
        SemaphoreWaiter* next = waiter->next;
        if (!waiter->thread.IsSuspended()) {
            // With 2 units free and requests for 3 then 1, serving stops here and the request for
            // 1 waits too.
            if (waiter->count > fCount)
                return;
            fCount -= waiter->count;
            Finish(*waiter, B_OK);
        }
        waiter = next;
    }
}

void Semaphore::ForgetWaiters() {
    fHead = fTail = nullptr;
}

void Semaphore::Unlink(SemaphoreWaiter& waiter) {
    if (waiter.previous != nullptr)
        waiter.previous->next = waiter.next;
    else
        fHead = waiter.next;
    if (waiter.next != nullptr)
        waiter.next->previous = waiter.previous;
    else
        fTail = waiter.previous;
    waiter.previous = waiter.next = nullptr;
    waiter.thread.SetQueuedOn(nullptr);
}

void Semaphore::Finish(SemaphoreWaiter& waiter, status_t result) {
    Unlink(waiter);
    waiter.result = result;
    waiter.thread.Wake();
}

} // namespace platform
