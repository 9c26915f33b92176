// SPDX-License-Identifier: MIT
#pragma once

// The kernel kit: threads, counting semaphores, sleeping and the clock.
//
// Every call may be made from any thread, spawned or not (main, a window's thread, any
// std::thread): each gets an id at its first kernel call. Errors are returned, never thrown;
// a bad id gives B_BAD_THREAD_ID or B_BAD_SEM_ID. Only acquire_sem*, snooze, wait_for_thread
// and a halt (below) ever wait, and none waits holding anything another call needs.
//
// Suspension is cooperative and exact at kernel calls. A suspended thread halts at its next
// acquire_sem, acquire_sem_etc, release_sem, release_sem_etc, snooze or wait_for_thread, or
// where it already waits in one, and goes on from exactly there when resumed:
// - a halted thread waiting for a semaphore is never granted it before it is resumed; one
//   suspended after it was granted units, before it returned, halts there holding them;
// - a thread already suspended when it calls acquire_sem* or snooze halts before it queues or
//   starts to sleep: its place in the queue, its time-out and its sleep count from its resume;
// - a halted thread whose snooze ends stays halted until it is resumed;
// - release_sem* gives its units back first and halts after, so a halted thread never holds
//   back units it was returning;
// - suspend_thread then resume_thread before the target reached a kernel call leaves it
//   running, as if never suspended (suspension does not nest or count);
// - a thread that suspends itself halts at once, inside suspend_thread.
//
// Semaphore waiters are served strictly in arrival order, skipping the halted ones: a later
// waiter never overtakes an earlier one that is not halted, even if it asks for fewer units.
// A halted waiter keeps its place in the queue, so once resumed it is served before those who
// came after it; suspension is imposed from outside and does not cost the thread its turn.
//
// When main has returned (from an atexit handler registered at the first spawn_thread, so it
// runs before the destructors of every static object built before that call), every spawned
// thread is halted at its next kernel call, and the exit waits until each one is halted or
// blocked in a kernel call: none runs on while static objects are destroyed. A spawned thread
// that never makes another kernel call holds the exit up (after 5 s the exit says which one on
// standard error, and waits on). The kit's own state is never freed, so threads still blocked
// when the process ends never see freed memory. In a child made by fork only the forking
// thread is known: the others, and their places in semaphore queues, are forgotten there.

#include "platform/support/SupportDefs.h"

using thread_id = int32;
using sem_id = int32;
using thread_func = int32 (*)(void*);

enum : int32 {
    B_OS_NAME_LENGTH = 32,
};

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

// Flags of release_sem_etc. Accepted and without effect: releasing never waits here.
enum : uint32 {
    B_DO_NOT_RESCHEDULE = 0x2,
};

// A time-out this long (or longer) never expires.
constexpr bigtime_t B_INFINITE_TIMEOUT = INT64_MAX;

enum thread_state : int32 {
    B_THREAD_RUNNING = 1,   // running its own code, or about to leave a kernel call
    B_THREAD_ASLEEP = 4,    // in snooze
    B_THREAD_SUSPENDED = 5, // never started, or halted inside a kernel call
    B_THREAD_WAITING = 6,   // queued for a semaphore, or in wait_for_thread
};

struct thread_info {
    thread_id thread;
    char name[B_OS_NAME_LENGTH];
    thread_state state;
    int32 priority;
    sem_id sem; // the semaphore it is queued for, or -1
    // The length asked of its current snooze, or of its last one; 0 before any.
    bigtime_t snooze_length;
};

// Creates a thread that runs func(data) from its first resume_thread. Returns its id (> 0),
// or B_BAD_VALUE (no function), B_NO_MORE_THREADS, B_NO_MEMORY, or B_NOT_ALLOWED once the
// process is exiting. The name is kept (up to B_OS_NAME_LENGTH - 1 bytes) and given to the OS
// thread as far as it fits. The priority is kept and reported, not applied.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
// Starts a never-started thread, or lets a suspended one go on. B_BAD_THREAD_STATE when the
// thread is started and not suspended; B_NOT_ALLOWED for a spawned thread once the process
// is exiting (it stays halted).
status_t resume_thread(thread_id thread);
// Marks the thread suspended (see above). A never-started thread stays as it is: it is
// already suspended, and its first resume_thread starts it.
status_t suspend_thread(thread_id thread);
// Waits until the spawned thread's function has returned and stores its result; a thread
// never started is started first. A thread that ended is still waited for successfully until
// it has been waited for once (the last 64 unwaited ones are kept). B_NOT_ALLOWED for the
// caller itself and for threads that were not spawned.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// find_thread(nullptr) gives the caller's id; a name gives the oldest live spawned thread of
// that name, or B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);
status_t get_thread_info(thread_id thread, thread_info* info);

// A counting semaphore with that many units (>= 0). Returns its id (> 0), or a negative
// error. Ids are never reused.
sem_id create_sem(int32 count, const char* name);
// Deletes the semaphore; its waiters return B_BAD_SEM_ID (a halted one once resumed).
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);
// Takes count units (>= 1). With B_RELATIVE_TIMEOUT, gives up after timeout microseconds with
// B_TIMED_OUT; a time-out of zero (or less) polls and gives B_WOULD_BLOCK if it must wait.
// The time-out runs from when the call goes on after any halt at its start.
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id sem);
// Gives back count units (>= 1); B_BAD_VALUE if the count would pass INT32_MAX.
status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
// The free units; when none are free, minus the units all its waiters ask for together
// (0 when nobody waits).
status_t get_sem_count(sem_id sem, int32* count);

// Sleeps for that long (nothing for zero or less); a suspended thread halts first, and one
// suspended during the sleep stays halted after it until resumed.
status_t snooze(bigtime_t microseconds);
// Microseconds on a monotonic clock.
bigtime_t system_time();
