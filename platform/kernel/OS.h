#pragma once

// The kernel kit: threads, counting semaphores, sleeping and the clock.
//
// Suspension is cooperative and exact at kernel calls: a suspended thread halts at its next
// acquire_sem, acquire_sem_etc, release_sem or snooze, or where it already waits in one.
// A halted thread waiting for a semaphore is never granted it before it is resumed, and one
// whose snooze ends while halted stays halted until resumed. Semaphore waiters are served in
// arrival order, skipping the halted ones. Every call may be made from any thread; only
// acquire_sem, acquire_sem_etc and snooze wait. When main has returned, every spawned thread
// is halted at its next kernel call, and the exit waits until each one is halted or blocked,
// so none runs on while static objects are destroyed.

#include "platform/kernel/SupportDefs.h"

using thread_id = int32;
using sem_id = int32;
using thread_func = int32 (*)(void*);

enum : int32 {
    B_LOW_PRIORITY = 5,
    B_NORMAL_PRIORITY = 10,
    B_DISPLAY_PRIORITY = 15,
    B_URGENT_DISPLAY_PRIORITY = 20,
    B_REAL_TIME_PRIORITY = 100,
};

// Flags of acquire_sem_etc.
enum : uint32 {
    B_RELATIVE_TIMEOUT = 0x8,
};

// Creates a thread that runs func(data) from its first resume_thread. Returns its id (> 0),
// or a negative error.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
status_t suspend_thread(thread_id thread);
// Waits until the thread's function has returned and stores its result.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// find_thread(nullptr) gives the caller's id; any thread, spawned or not, has one.
thread_id find_thread(const char* name);

sem_id create_sem(int32 count, const char* name);
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);
// With B_RELATIVE_TIMEOUT, gives up after timeout microseconds with B_TIMED_OUT.
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id sem);
status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
status_t get_sem_count(sem_id sem, int32* count);

status_t snooze(bigtime_t microseconds);
// Microseconds on a monotonic clock.
bigtime_t system_time();
