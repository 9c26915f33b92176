// SPDX-License-Identifier: MIT
#pragma once

// How fast the compute thread goes: written by the control panel on the controls window's
// thread, read by the compute thread before each generation and pause, without a lock.

#include "platform/support/SupportDefs.h"

#include <atomic>

// Pause between two generations, in microseconds; defined with the settings' first values.
extern std::atomic<int32> speed;
// Full speed: no pause at all, and the board view gets a generation only as often as it draws
// one (engine/FullSpeed.h). Set by the 0 key, cleared by the keys 1 to 9 and the speed slider,
// all on the controls window's thread; `speed` keeps the slider's pause meanwhile.
extern std::atomic<bool> fullSpeed;
