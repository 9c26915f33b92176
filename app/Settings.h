// SPDX-License-Identifier: MIT
#pragma once

// The settings that several threads read: written by the control panel on the controls
// window's thread, read by the compute thread (speed) and the board window's thread (zoom,
// grid). zoom and grid change only while the board window is locked, so one drawing sees one
// value; atomics make the reads from other threads well defined.

#include "engine/Pace.h"
#include "platform/support/SupportDefs.h"
#include "platform/values/Rect.h"

#include <atomic>
#include <mutex>

// `speed`, the pause between two generations, is the compute thread's (engine/Pace.h).

// Pixels per board cell, 5 to 25.
extern std::atomic<int32> zoom;
// Grid lines are drawn.
extern std::atomic<bool> grid;

// The screen's frame, read again by the about box and by the chooser right before each one
// centres its new window. The two may do so at the same time on two threads, so each writes it
// and reads it back under this lock.
extern BRect ScreenResolution;
extern std::mutex screenResolutionLock;
