// SPDX-License-Identifier: MIT
#include "platform/kernel/Thread.h"

#include "platform/kernel/Name.h"
#include "platform/kernel/Semaphore.h"

#include <cstring>

namespace platform {

Thread::Thread(thread_id id, const char* name, int32 priority, thread_func func, void* data)
    : fId(id), fPriority(priority), fFunc(func), fData(data), fWaiting(WaitKind::Start) {
    copy_name(fName, name);
}

// An adopted thread is already running, so it counts as started and has no function to call.
Thread::Thread(thread_id id) : fId(id), fStarted(true) {}

thread_state Thread::State() const {
    // A suspended thread outside any kernel call still runs its own code, so it is not reported as
    // suspended yet.
    if (!fStarted || (fSuspended && fWaiting != WaitKind::None))
        return B_THREAD_SUSPENDED;
    switch (fWaiting) {
    case WaitKind::Semaphore:
        // Granted but not yet out of the call: it is about to run on.
        return fQueuedOn != nullptr ? B_THREAD_WAITING : B_THREAD_RUNNING;
    case WaitKind::Thread:
        return B_THREAD_WAITING;
    case WaitKind::Sleep:
        return B_THREAD_ASLEEP;
    default:
        return B_THREAD_RUNNING;
    }
}

void Thread::FillInfo(thread_info& info) const {
    info.thread = fId;
    std::memcpy(info.name, fName.data(), sizeof info.name);
    info.state = State();
    info.priority = fPriority;
    info.sem = fQueuedOn != nullptr ? fQueuedOn->Id() : -1;
    info.snooze_length = fSnoozeLength;
}

void Thread::Start() {
    fStarted = true;
    fWake.notify_one();
}

void Thread::End(status_t exitValue) {
    fEnded = true;
    fExitValue = exitValue;
    fWaiting = WaitKind::None;
    fEndedCondition.notify_all();
}

void Thread::BlockUntilEnded(std::unique_lock<std::mutex>& lock) {
    fEndedCondition.wait(lock, [this] { return fEnded; });
}

void Thread::Resume() {
    fSuspended = false;
    fWake.notify_one();
}

// May return early, with nothing changed, so callers test their own condition again in a loop.
void Thread::Block(std::unique_lock<std::mutex>& lock, const Deadline& deadline) {
    if (deadline)
        fWake.wait_until(lock, *deadline);
    else
        fWake.wait(lock);
}

} // namespace platform
