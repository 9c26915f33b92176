// SPDX-License-Identifier: MIT
// The kernel kit's semaphore calls: create_sem, delete_sem, acquire_sem, acquire_sem_etc,
// release_sem, release_sem_etc and get_sem_count.

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OS.h"

using platform::Kernel;
using platform::Semaphore;
using platform::SemaphoreWaiter;
using platform::Thread;
using platform::WaitKind;

sem_id create_sem(int32 count, const char* name) {
    if (count < 0)
        return B_BAD_VALUE;
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    if (!kernel.TakeSemaphoreAllowance())
        return B_NO_MORE_SEMS;
    return kernel.Semaphores().Create(count, name);
}

status_t delete_sem(sem_id id) {
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    if (kernel.Semaphores().Find(id) == nullptr)
        return B_BAD_SEM_ID;
    kernel.Semaphores().Delete(id);
    // The waiters just sent away are no longer queued, so their State() has changed from waiting
    // to running.
    kernel.StateChanged();
    return B_OK;
}

status_t acquire_sem(sem_id id) {
    // Without B_RELATIVE_TIMEOUT there is no deadline, so the last argument is ignored.
    return acquire_sem_etc(id, 1, 0, 0);
}

// Queues a record on this thread's stack and blocks until another thread, or Enqueue itself,
// stores a result in it. The record must be unlinked before the function returns: Finish does that
// for a grant or a deletion, Withdraw for a time-out.
status_t acquire_sem_etc(sem_id id, int32 count, uint32 flags, bigtime_t timeout) {
    if (count < 1 || (flags & ~B_RELATIVE_TIMEOUT) != 0)
        return B_BAD_VALUE;
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    Thread* self = kernel.CurrentThread();
    if (self == nullptr)
        return B_NO_MEMORY;
    kernel.HaltWhileSuspended(*self, lock);

    // Looked up after the halt: the semaphore may have gone meanwhile.
    Semaphore* semaphore = kernel.Semaphores().Find(id);
    if (semaphore == nullptr)
        return B_BAD_SEM_ID;
    const platform::Deadline deadline =
        (flags & B_RELATIVE_TIMEOUT) != 0 ? platform::deadline_after(timeout) : std::nullopt;

    SemaphoreWaiter waiter{*self, count};
    // Watchers notified here can look only once Block releases the lock; by then the waiter is
    // queued and State() reports it as waiting.
    kernel.EnterWait(*self, WaitKind::Semaphore);
    semaphore->Enqueue(waiter);
    // The result is tested before the deadline, so units granted just as the time runs out are
    // kept. A time-out of zero still gets units that Enqueue can grant at once; otherwise the
    // deadline has already passed and the call withdraws without blocking.
    while (waiter.result == platform::kWaitPending) {
        if (platform::has_passed(deadline)) {
            semaphore->Withdraw(waiter);
            waiter.result = timeout > 0 ? B_TIMED_OUT : B_WOULD_BLOCK;
            break;
        }
        self->Block(lock, deadline);
    }
    // A halt in here releases the lock, and the semaphore may be deleted meanwhile, so only the
    // local waiter is read afterwards.
    kernel.LeaveWait(*self, lock);
    return waiter.result;
}

status_t release_sem(sem_id id) {
    return release_sem_etc(id, 1, 0);
}

status_t release_sem_etc(sem_id id, int32 count, uint32 flags) {
    if (count < 1 || (flags & ~B_DO_NOT_RESCHEDULE) != 0)
        return B_BAD_VALUE;
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    status_t status = B_OK;
    Semaphore* semaphore = kernel.Semaphores().Find(id);
    if (semaphore == nullptr)
        status = B_BAD_SEM_ID;
    else if (!semaphore->CanRelease(count))
        status = B_BAD_VALUE;
    else
        semaphore->Release(count);
    // Release may have granted units to waiters, which changes what State() reports for them.
    kernel.StateChanged();

    // Halting after the release: the units go back even if the thread stops here.
    if (Thread* self = kernel.CurrentThread())
        kernel.HaltWhileSuspended(*self, lock);
    return status;
}

status_t get_sem_count(sem_id id, int32* count) {
    if (count == nullptr)
        return B_BAD_VALUE;
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    const Semaphore* semaphore = kernel.Semaphores().Find(id);
    if (semaphore == nullptr)
        return B_BAD_SEM_ID;
    *count = semaphore->ReportedCount();
    return B_OK;
}
