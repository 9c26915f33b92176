#pragma once

// The compute thread: advances world one generation at a time, hands a copy of each to the
// board view through the application's display(), and sleeps `speed` microseconds between
// generations. It holds compute_sem for each generation with its hand-off and sleeps with both
// semaphores free; Stop suspends it only while holding compute_sem itself, so it halts outside
// a generation. It never returns: once quitting has begun it waits for life_sem for good.

#include "platform/kernel/OS.h"

int32 lifeWork(void* unused);
