#pragma once

// The two locks shared by the compute thread, the edits and the board's drawing: semaphores
// with one unit each, made by the application's constructor.
//
// compute_sem ("moxcel computing"): its holder owns world. A generation keeps it until its
// copy has reached the view, and an edit until its last cell is placed, so nobody ever sees
// either half done. life_sem ("moxcel block copy"): its holder owns the board view's
// viewWorld. They nest only one way, compute_sem outside; life_sem is given back before any
// redraw is asked for. A redraw asked for under compute_sem is only queued for the board
// window: that window's thread may itself wait for compute_sem, in a mouse gesture that holds
// the window's lock.

#include "platform/kernel/OS.h"

extern sem_id compute_sem;
extern sem_id life_sem;
