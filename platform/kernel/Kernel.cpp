// SPDX-License-Identifier: MIT
#include "platform/kernel/Kernel.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include <pthread.h>

namespace platform {

namespace {

// The caller's thread. Trivially destructible, so it stays readable in every destructor
// that runs while its thread ends.
thread_local Thread* tCurrent = nullptr;

// Frees an adopted thread's record when its thread ends. Key destructors do not run for the
// thread that calls exit, so the main thread keeps its record to the end.
pthread_key_t gAdoptedKey;

// How long the exit waits for the spawned threads before it says which one it waits for.
constexpr bigtime_t kExitPatience = 5'000'000;

} // namespace

Kernel& Kernel::Get() {
    // Never destroyed, and reachable from here so that leak checkers do not report it.
    static Kernel* const kernel = new Kernel();
    return *kernel;
}

Kernel::Kernel() {
    pthread_key_create(&gAdoptedKey, &Kernel::ForgetAdopted);
    pthread_atfork(&Kernel::PrepareFork, &Kernel::ResumeAfterFork, &Kernel::ResumeInForkedChild);
}

Thread* Kernel::CurrentThread() {
    if (tCurrent != nullptr)
        return tCurrent;
    const thread_id id = fThreads.NextId();
    if (id < 0)
        return nullptr;
    Thread* thread = new (std::nothrow) Thread(id);
    if (thread == nullptr || !fThreads.Add(std::unique_ptr<Thread>(thread)))
        return nullptr;
    pthread_setspecific(gAdoptedKey, thread);
    tCurrent = thread;
    return thread;
}

bool Kernel::IsCurrent(const Thread& thread) {
    return tCurrent == &thread;
}

thread_id Kernel::CurrentThreadId() {
    if (tCurrent != nullptr)
        return tCurrent->Id();
    auto lock = Lock();
    const Thread* thread = CurrentThread();
    return thread != nullptr ? thread->Id() : B_NO_MEMORY;
}

void Kernel::BecomeCurrent(Thread& thread) {
    tCurrent = &thread;
}

void Kernel::ForgetCurrent() {
    tCurrent = nullptr;
}

void Kernel::ForgetAdopted(void* thread) {
    Kernel& kernel = Get();
    auto lock = kernel.Lock();
    if (tCurrent == thread)
        tCurrent = nullptr;
    kernel.fThreads.Remove(static_cast<Thread*>(thread)->Id());
}

void Kernel::EnterWait(Thread& thread, WaitKind kind) {
    thread.SetWaiting(kind);
    StateChanged();
}

void Kernel::LeaveWait(Thread& thread, std::unique_lock<std::mutex>& lock) {
    HaltWhileSuspended(thread, lock);
    thread.SetWaiting(WaitKind::None);
    StateChanged();
}

void Kernel::HaltWhileSuspended(Thread& thread, std::unique_lock<std::mutex>& lock) {
    if (!thread.IsSuspended())
        return;
    const WaitKind within = thread.Waiting();
    if (within == WaitKind::None)
        EnterWait(thread, WaitKind::Halt);
    while (thread.IsSuspended())
        thread.Block(lock);
    thread.SetWaiting(within);
    StateChanged();
}

void Kernel::StateChanged() {
    if (fStateWatchers > 0)
        fStateChanged.notify_all();
}

template <typename Predicate>
bool Kernel::WaitForChange(std::unique_lock<std::mutex>& lock, const Deadline& deadline,
                           Predicate done) {
    ++fStateWatchers;
    bool reached = true;
    if (deadline)
        reached = fStateChanged.wait_until(lock, *deadline, done);
    else
        fStateChanged.wait(lock, done);
    --fStateWatchers;
    return reached;
}

status_t Kernel::WaitForThreadState(thread_id id, thread_state state, bigtime_t timeout) {
    auto lock = Lock();
    auto thereOrGone = [&] {
        const Thread* thread = fThreads.Find(id);
        return thread == nullptr || thread->HasEnded() || thread->State() == state;
    };
    if (!WaitForChange(lock, deadline_after(timeout), thereOrGone))
        return B_TIMED_OUT;
    const Thread* thread = fThreads.Find(id);
    return thread == nullptr || thread->HasEnded() ? B_BAD_THREAD_ID : B_OK;
}

status_t Kernel::WaitForThreadEnd(thread_id id, bigtime_t timeout) {
    auto lock = Lock();
    auto ended = [&] {
        const Thread* thread = fThreads.Find(id);
        return thread == nullptr || thread->HasEnded();
    };
    return WaitForChange(lock, deadline_after(timeout), ended) ? B_OK : B_TIMED_OUT;
}

void Kernel::LimitSemaphores(int32 count) {
    auto lock = Lock();
    fSemaphoreAllowance = count;
}

void Kernel::LimitSpawns(int32 count, const char* name) {
    auto lock = Lock();
    fSpawnAllowance = count;
    fLimitedSpawnName = name != nullptr ? name : "";
}

bool Kernel::TakeSpawnAllowance(const char* name) {
    if (!fLimitedSpawnName.empty() && (name == nullptr || fLimitedSpawnName != name))
        return true;
    return TakeAllowance(fSpawnAllowance);
}

bool Kernel::TakeAllowance(int32& allowance) {
    if (allowance == 0)
        return false;
    if (allowance > 0)
        --allowance;
    return true;
}

void Kernel::RegisterExitHandler() {
    std::call_once(fExitHandlerOnce, [] { std::atexit(&Kernel::HaltAtExit); });
}

// Runs when main has returned: no spawned thread may run on while static objects are
// destroyed. Each one halts at its next kernel call, or already waits in one.
void Kernel::HaltAtExit() {
    Kernel& kernel = Get();
    auto lock = kernel.Lock();
    kernel.fExiting = true;
    kernel.fThreads.SuspendSpawned(tCurrent);
    auto parked = [&] { return kernel.fThreads.FindUnparkedSpawned(tCurrent) == nullptr; };
    if (kernel.WaitForChange(lock, deadline_after(kExitPatience), parked))
        return;
    // Only a thread that makes no kernel call for this long gets here: say which one.
    if (const Thread* late = kernel.fThreads.FindUnparkedSpawned(tCurrent)) {
        std::fprintf(stderr, "exit waits for thread %d \"%s\" to reach a kernel call\n",
                     static_cast<int>(late->Id()), late->Name());
    }
    kernel.WaitForChange(lock, std::nullopt, parked);
}

// The kernel lock is held across fork, so the child never inherits it locked by a thread
// that does not exist there.
void Kernel::PrepareFork() {
    Get().fLock.lock();
}

void Kernel::ResumeAfterFork() {
    Get().fLock.unlock();
}

void Kernel::ResumeInForkedChild() {
    Kernel& kernel = Get();
    kernel.fSemaphores.ForgetWaiters();
    kernel.fThreads.ForgetAllBut(tCurrent);
    // Threads left behind may have waited on it, and a condition with waiters that never
    // wake can hold up its next notify: start it afresh (it holds no resources to free).
    new (&kernel.fStateChanged) std::condition_variable();
    kernel.fStateWatchers = 0;
    kernel.fLock.unlock();
}

} // namespace platform
