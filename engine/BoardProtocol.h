// SPDX-License-Identifier: MIT
#pragma once

// How the compute thread, the edits, the board's drawing and a quit share the two boards.
//
// compute_sem ("moxcel computing") guards world: a generation holds it until its copy has
// reached the board view, an edit until its last cell is placed, so nobody sees either half
// done. life_sem ("moxcel block copy") guards the board view's viewWorld. They nest one way
// only, compute_sem outside, and life_sem is given back before any redraw is asked for; a
// redraw asked for under compute_sem is only queued for the board window, whose thread may
// itself wait for compute_sem in a mouse gesture that holds the window's lock. Quitting is
// one-way: QuitRequested sets `quitting`, takes life_sem and never gives it back, so a running
// compute thread then waits for it for good in its hand-off, still holding compute_sem. From
// the moment `quitting` is set every other taker of either semaphore gives up instead of
// waiting (acquireUnlessQuitting), and what it was doing stops where it is. When the board
// view leaves its window, `boardGone` is set under compute_sem (unless the compute thread keeps
// that for good), and from then on nobody touches the view.
//
// The generation counts go with their boards: worldGeneration under compute_sem, the board
// view's viewGeneration under life_sem.
//
// The semaphores are made by the application's constructor and never deleted; the flags are
// atomics that any thread may read.

#include "engine/HandOff.h"
#include "platform/kernel/OS.h"

#include <atomic>

extern sem_id compute_sem;
extern sem_id life_sem;

// Set by QuitRequested before it takes life_sem.
extern std::atomic<bool> quitting;
// Set by QuitRequested once it holds life_sem for good.
extern std::atomic<bool> lifeHeldForQuit;
// True while the compute thread waits for life_sem in its hand-off.
extern std::atomic<bool> computeWaitingForLife;
// Set when the board view leaves its window (or is destroyed without one).
extern std::atomic<bool> boardGone;

// Takes sem, waiting as long as it takes; gives up and returns false once quitting has begun.
bool acquireUnlessQuitting(sem_id sem);

// Takes compute_sem, waiting as long as it takes; gives up and returns false only when the
// compute thread holds it for good (quitting, with life_sem kept). For the paths that must know
// that no generation is under way: the board view's teardown and the quit itself.
bool acquireComputeUnlessParked();

// The compute thread's wait for life_sem in its hand-off; it never returns once quitting holds
// life_sem.
void waitForLifeInHandOff();

// Takes life_sem for a hand-off: for good with waitForLifeInHandOff, or unless quitting with
// acquireUnlessQuitting. False when it gave up.
bool acquireLifeForHandOff(LifeWait wait);
