// SPDX-License-Identifier: MIT
#pragma once

// One thread known to the kernel kit: a spawned thread, or any other thread that made a
// kernel call and was adopted. The kernel lock guards every member but the id, which never
// changes. A thread blocks only on its own condition, which releases the lock while it waits;
// others wake it through Wake().

#include "platform/kernel/Deadline.h"
#include "platform/kernel/OS.h"

#include <array>
#include <condition_variable>
#include <mutex>

namespace platform {

class Semaphore;

// Where a thread is inside the kernel. Anything but None means it is inside a kernel call
// and checks for suspension before it runs its own code again.
enum class WaitKind : uint8 { None, Start, Halt, Semaphore, Sleep, Thread };

class Thread {
public:
    // A spawned thread: not started, waiting for its first resume.
    Thread(thread_id id, const char* name, int32 priority, thread_func func, void* data);
    // A thread that the kit did not make, met at its first kernel call.
    explicit Thread(thread_id id);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    thread_id Id() const { return fId; }
    const char* Name() const { return fName.data(); }
    int32 Priority() const { return fPriority; }
    bool IsSpawned() const { return fFunc != nullptr; }
    thread_state State() const;
    void FillInfo(thread_info& info) const;

    bool IsStarted() const { return fStarted; }
    void Start();
    int32 Run() { return fFunc(fData); }
    bool HasEnded() const { return fEnded; }
    void End(status_t exitValue);
    status_t ExitValue() const { return fExitValue; }
    void BlockUntilEnded(std::unique_lock<std::mutex>& lock);

    bool IsSuspended() const { return fSuspended; }
    void Suspend() { fSuspended = true; }
    void Resume();

    WaitKind Waiting() const { return fWaiting; }
    void SetWaiting(WaitKind kind) { fWaiting = kind; }
    void SetSnoozeLength(bigtime_t length) { fSnoozeLength = length; }
    Semaphore* QueuedOn() const { return fQueuedOn; }
    void SetQueuedOn(Semaphore* semaphore) { fQueuedOn = semaphore; }

    // Blocks until woken (or spuriously), or until the deadline.
    void Block(std::unique_lock<std::mutex>& lock, const Deadline& deadline = std::nullopt);
    void Wake() { fWake.notify_one(); }

    void AddJoiner() { ++fJoiners; }
    // Returns the number of joiners left.
    int32 RemoveJoiner() { return --fJoiners; }
    int32 Joiners() const { return fJoiners; }

private:
    const thread_id fId;
    std::array<char, B_OS_NAME_LENGTH> fName{};
    int32 fPriority = B_NORMAL_PRIORITY;
    thread_func fFunc = nullptr;
    void* fData = nullptr;

    bool fStarted = false;
    bool fEnded = false;
    bool fSuspended = false;
    WaitKind fWaiting = WaitKind::None;
    Semaphore* fQueuedOn = nullptr;
    status_t fExitValue = B_OK;
    bigtime_t fSnoozeLength = 0;
    int32 fJoiners = 0;

    std::condition_variable fWake;
    std::condition_variable fEndedCondition;
};

} // namespace platform
