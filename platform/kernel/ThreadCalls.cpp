// SPDX-License-Identifier: MIT
// The kernel kit's thread calls: spawn_thread, resume_thread, suspend_thread,
// wait_for_thread, find_thread and get_thread_info.

#include "platform/kernel/Kernel.h"
#include "platform/kernel/Name.h"
#include "platform/kernel/OS.h"
#include "platform/kernel/Semaphore.h"

#include <cstring>
#include <new>
#include <system_error>
#include <thread>

#include <pthread.h>

using platform::Kernel;
using platform::Thread;
using platform::WaitKind;

namespace {

constexpr size_t kOsNameLength = 16; // the OS keeps 15 bytes and a terminator

// Linux's pthread_setname_np refuses a name longer than 15 bytes instead of cutting it, so the
// name first goes through a buffer of the OS's own size. The record keeps the name it was given at
// spawn for lookups.
void name_os_thread(const char* name) {
    char shortName[kOsNameLength];
    platform::copy_name(shortName, name);
    pthread_setname_np(pthread_self(), shortName);
}

// The body of every spawned thread: it waits for its first resume, runs its function, and
// leaves its record for wait_for_thread.
void run_spawned(Thread* thread) {
    Kernel& kernel = Kernel::Get();
    Kernel::BecomeCurrent(*thread);
    name_os_thread(thread->Name());
    {
        auto lock = kernel.Lock();
        // Block may return without a wake-up, so the started flag decides. Both resume_thread and
        // wait_for_thread can set it.
        while (!thread->IsStarted())
            thread->Block(lock);
        // From here on the thread counts as running its own code, which is what
        // ThreadTable::FindUnparkedSpawned looks for.
        thread->SetWaiting(WaitKind::None);
        kernel.StateChanged();
    }
    // The function runs without the kernel lock, as it may make kernel calls that take the lock
    // themselves.
    const status_t exitValue = thread->Run();

    auto lock = kernel.Lock();
    Kernel::ForgetCurrent();
    thread->End(exitValue);
    kernel.StateChanged();
    kernel.Threads().KeepEnded(*thread); // may free the record
}

// Ends a thread whose OS thread could not be made. Someone may have found it by name and be
// waiting for it already; the last joiner then removes it.
void abandon_thread(Kernel& kernel, Thread& thread, status_t failure) {
    auto lock = kernel.Lock();
    // The record has been in the table since spawn_thread let go of the lock, so it must be marked
    // ended to release a joiner. With joiners present it has to stay, because they still read the
    // exit value from it.
    thread.End(failure);
    kernel.StateChanged();
    if (thread.Joiners() == 0)
        kernel.Threads().Remove(thread.Id());
}

// A live thread of that id, or nullptr.
Thread* find_live_thread(Kernel& kernel, thread_id id) {
    // The caller must hold the kernel lock, and the pointer is good only while the lock is held or
    // a joiner is counted: otherwise the record may be removed.
    Thread* thread = kernel.Threads().Find(id);
    return thread != nullptr && !thread->HasEnded() ? thread : nullptr;
}

} // namespace

// The record goes into the table first, under the lock, and the OS thread is made afterwards,
// outside it. The new thread then parks in run_spawned until it is started.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data) {
    if (func == nullptr)
        return B_BAD_VALUE;
    Kernel& kernel = Kernel::Get();
    kernel.RegisterExitHandler();

    Thread* thread = nullptr;
    {
        auto lock = kernel.Lock();
        if (kernel.IsExiting())
            return B_NOT_ALLOWED;
        if (!kernel.TakeSpawnAllowance(name))
            return B_NO_MORE_THREADS;
        const thread_id id = kernel.Threads().NextId();
        if (id < 0)
            return id;
        thread = new (std::nothrow) Thread(id, name, priority, func, data);
        // The table owns the record from here. If Add fails it has already freed it, so nothing is
        // left to delete.
        if (thread == nullptr || !kernel.Threads().Add(std::unique_ptr<Thread>(thread)))
            return B_NO_MEMORY;
    }
    // The id is copied before the OS thread exists. Once that thread runs, it may be started, end
    // and have its record freed, so after a successful launch the record must not be touched.
    // After a failed launch nothing has run, and abandon_thread can still use it.
    const thread_id id = thread->Id();
    status_t failure = B_OK;
    try {
        // Nobody joins the std::thread itself; wait_for_thread waits on the record instead.
        std::thread(run_spawned, thread).detach();
    } catch (const std::system_error&) {
        failure = B_NO_MORE_THREADS;
    } catch (const std::bad_alloc&) {
        failure = B_NO_MEMORY;
    }
    if (failure != B_OK) {
        abandon_thread(kernel, *thread, failure);
        return failure;
    }
    return id;
}

status_t resume_thread(thread_id id) {
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    Thread* thread = find_live_thread(kernel, id);
    if (thread == nullptr)
        return B_BAD_THREAD_ID;
    // During exit spawned threads stay halted, while adopted ones can still be resumed.
    if (thread->IsSpawned() && kernel.IsExiting())
        return B_NOT_ALLOWED;
    if (!thread->IsStarted()) {
        thread->Start();
    } else if (thread->IsSuspended()) {
        thread->Resume();
        // A halted waiter keeps its place in the queue and may be served now.
        if (platform::Semaphore* semaphore = thread->QueuedOn())
            semaphore->ServeWaiters();
    } else {
        return B_BAD_THREAD_STATE;
    }
    kernel.StateChanged();
    return B_OK;
}

status_t suspend_thread(thread_id id) {
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    Thread* thread = find_live_thread(kernel, id);
    if (thread == nullptr)
        return B_BAD_THREAD_ID;
    // A thread that has not started is already standing still. No mark is left on it, so a single
    // resume is enough to set it going.
    if (!thread->IsStarted())
        return B_OK;
    thread->Suspend();
    kernel.StateChanged();
    // Suspending sets only a flag, which a thread acts on inside a kernel call. The caller is in
    // one now, so it halts here.
    if (Kernel::IsCurrent(*thread))
        kernel.HaltWhileSuspended(*thread, lock);
    return B_OK;
}

status_t wait_for_thread(thread_id id, status_t* exitValue) {
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    Thread* self = kernel.CurrentThread();
    if (self == nullptr)
        return B_NO_MEMORY;
    kernel.HaltWhileSuspended(*self, lock);

    // Unlike find_live_thread, this also finds ended threads, whose exit value can still be
    // collected.
    Thread* thread = kernel.Threads().Find(id);
    if (thread == nullptr)
        return B_BAD_THREAD_ID;
    // A thread waiting for itself would never wake.
    if (thread == self || !thread->IsSpawned())
        return B_NOT_ALLOWED;
    // Waiting also starts a thread that was never resumed, since otherwise it could not end.
    if (!thread->IsStarted()) {
        if (kernel.IsExiting())
            return B_NOT_ALLOWED;
        thread->Start();
    }
    // The count must go up before the wait releases the lock: KeepEnded leaves a record with
    // joiners alone. With two waiters the count is 2; the first to leave brings it to 1 and the
    // last, at 0, removes the record.
    thread->AddJoiner();
    kernel.EnterWait(*self, WaitKind::Thread);
    thread->BlockUntilEnded(lock);
    kernel.LeaveWait(*self, lock);

    if (exitValue != nullptr)
        *exitValue = thread->ExitValue();
    if (thread->RemoveJoiner() == 0)
        kernel.Threads().Remove(id);
    return B_OK;
}

thread_id find_thread(const char* name) {
    Kernel& kernel = Kernel::Get();
    if (name == nullptr)
        return kernel.CurrentThreadId();
    auto lock = kernel.Lock();
    const Thread* thread = kernel.Threads().FindSpawned(name);
    return thread != nullptr ? thread->Id() : B_NAME_NOT_FOUND;
}

status_t get_thread_info(thread_id id, thread_info* info) {
    if (info == nullptr)
        return B_BAD_VALUE;
    Kernel& kernel = Kernel::Get();
    auto lock = kernel.Lock();
    // An ended thread is reported as unknown here, even while its record is kept for
    // wait_for_thread.
    const Thread* thread = find_live_thread(kernel, id);
    if (thread == nullptr)
        return B_BAD_THREAD_ID;
    thread->FillInfo(*info);
    return B_OK;
}
