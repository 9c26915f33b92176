// SPDX-License-Identifier: MIT
#pragma once

// The compute thread's body: a loop of one generation of world with its hand-off to the
// application (makeGeneration, engine/HandOff.h), and a pause of `speed` microseconds.
// compute_sem is kept from the start of a generation to the end of its hand-off and is free
// during the pause, when the board the view showed before is dropped; since Stop suspends the
// thread while holding compute_sem itself, the thread always stops between two generations.
// There is no way out of the loop: after a quit it stays in a hand-off, waiting for life_sem.
// The application object (be_app) is the hand-offs' receiver. At full speed there is no pause
// and not every generation is handed off (engine/FullSpeed.h).

#include "platform/kernel/OS.h"

int32 lifeWork(void* unused);
