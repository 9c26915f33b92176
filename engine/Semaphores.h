#pragma once

// The two semaphores that keep the compute thread, the edits of the board and its drawing
// apart. Both are created with count 1 by the application's constructor and used as locks.
//
// compute_sem ("moxcel computing") guards world and makes each generation with its hand-off,
// and each edit, one indivisible step. life_sem ("moxcel block copy") guards the board view's
// viewWorld. Order: compute_sem before life_sem; nobody takes compute_sem while holding
// life_sem, and life_sem is released before any redraw request. A redraw requested while
// compute_sem is held never waits for the board window's thread, because that thread may be
// waiting for compute_sem inside a mouse gesture with its window locked.

#include "platform/kernel/OS.h"

extern sem_id compute_sem;
extern sem_id life_sem;
