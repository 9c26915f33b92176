// SPDX-License-Identifier: MIT
#pragma once

// The kernel kit's one state: a mutex guarding the thread and semaphore tables, and what the
// calls share (the caller's thread, halting, the exit). It is made at the first kernel call
// and never destroyed, so a thread still blocked when the process ends never sees freed
// memory. Nobody holds the lock while they wait: every wait is on a condition variable that
// releases it. Members taking a lock must be called with Lock() held; the others take it.

#include "platform/kernel/SemaphoreTable.h"
#include "platform/kernel/ThreadTable.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace platform {

class Kernel {
public:
    static Kernel& Get();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(fLock); }
    ThreadTable& Threads() { return fThreads; }
    SemaphoreTable& Semaphores() { return fSemaphores; }

    // The caller's thread, adopted at its first kernel call if the kit did not spawn it;
    // nullptr if memory runs out. Lock held.
    Thread* CurrentThread();
    static bool IsCurrent(const Thread& thread);
    // The caller's id; takes the lock only to adopt it.
    thread_id CurrentThreadId();
    // Run by each spawned thread before its function: from then on it is the caller's.
    static void BecomeCurrent(Thread& thread);
    static void ForgetCurrent();

    // The caller enters a kernel wait of that kind. Lock held.
    void EnterWait(Thread& thread, WaitKind kind);
    // The caller leaves its kernel call, halting first while it is suspended. Lock held.
    void LeaveWait(Thread& thread, std::unique_lock<std::mutex>& lock);
    // Halts the caller while it is suspended. Lock held.
    void HaltWhileSuspended(Thread& thread, std::unique_lock<std::mutex>& lock);
    // To be called after any change that State() or the exit may wait for. Lock held.
    void StateChanged();

    // Waits until the thread is in that state (B_OK), has gone (B_BAD_THREAD_ID) or the
    // time-out in microseconds has passed (B_TIMED_OUT). For tests that must know where a
    // thread is without guessing from the clock. Takes the lock.
    status_t WaitForThreadState(thread_id id, thread_state state, bigtime_t timeout);
    // Waits until the thread's function has returned (B_OK) or the time-out has passed
    // (B_TIMED_OUT), without taking its exit value as wait_for_thread does. Takes the lock.
    status_t WaitForThreadEnd(thread_id id, bigtime_t timeout);

    // For tests that must see creation fail: from now on only `count` more semaphores, or
    // threads, can be made (B_NO_MORE_SEMS, B_NO_MORE_THREADS); negative lifts the limit. The
    // threads counted are those of spawn_thread and the loopers' own; with a name, only the
    // threads of exactly that name (a looper's is its name, a window's its title). Takes the
    // lock.
    void LimitSemaphores(int32 count);
    void LimitSpawns(int32 count, const char* name = nullptr);
    // Uses up one of the allowance; false when none is left. Lock held.
    bool TakeSemaphoreAllowance() { return TakeAllowance(fSemaphoreAllowance); }
    bool TakeSpawnAllowance(const char* name);

    // Registers the exit handler; done at the first spawn_thread. Takes no lock.
    void RegisterExitHandler();
    // True once main has returned (or exit was called). Lock held.
    bool IsExiting() const { return fExiting; }

private:
    Kernel();
    static bool TakeAllowance(int32& allowance);
    static void ForgetAdopted(void* thread);
    static void HaltAtExit();
    static void PrepareFork();
    static void ResumeAfterFork();
    static void ResumeInForkedChild();
    template <typename Predicate>
    bool WaitForChange(std::unique_lock<std::mutex>& lock, const Deadline& deadline,
                       Predicate done);

    std::mutex fLock;
    std::condition_variable fStateChanged;
    int32 fStateWatchers = 0;
    bool fExiting = false;
    // Creations still allowed; negative: no limit.
    int32 fSemaphoreAllowance = -1;
    int32 fSpawnAllowance = -1;
    // The only name the spawn allowance applies to; empty: every thread.
    std::string fLimitedSpawnName;
    ThreadTable fThreads;
    SemaphoreTable fSemaphores;
    std::once_flag fExitHandlerOnce;
};

} // namespace platform
