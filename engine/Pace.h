// SPDX-License-Identifier: MIT
#pragma once

// How fast the compute thread goes: written by the control panel on the controls window's
// thread, read by the compute thread before each pause, without a lock.

#include "platform/support/SupportDefs.h"

#include <atomic>

// Pause between two generations, in microseconds.
extern std::atomic<int32> speed;
