#pragma once

// Quitting is one-way: QuitRequested takes life_sem and never gives it back, and a running
// compute thread then waits for it for good in its hand-off, holding compute_sem. So, once
// `quitting` is set, every other taker of either semaphore gives up instead of waiting, and
// whatever it was doing stops where it is.

#include "platform/kernel/OS.h"

#include <atomic>

// Set by QuitRequested before it takes life_sem.
extern std::atomic<bool> quitting;
// Set by QuitRequested once it holds life_sem for good.
extern std::atomic<bool> lifeHeldForQuit;
// True while the compute thread waits for life_sem in its hand-off.
extern std::atomic<bool> computeWaitingForLife;

// Takes sem, waiting as long as it takes; gives up and returns false once quitting has begun.
bool acquireUnlessQuitting(sem_id sem);

// Takes compute_sem, waiting as long as it takes; gives up and returns false only when the
// compute thread holds it for good (quitting, with life_sem kept). For the paths that must know
// that no generation is under way: the board view's teardown and the quit itself.
bool acquireComputeUnlessParked();

// The compute thread's wait for life_sem in its hand-off; it never returns once quitting holds
// life_sem.
void waitForLifeInHandOff();
