// SPDX-License-Identifier: MIT
#pragma once

// Every window alive, for whoever needs to reach all of them (the tests' round trips, and tests
// that look into a window the application made without keeping it).
// Any thread; the mutex is held only while the list is read or changed, never while a window
// is locked.

#include "platform/app/Messenger.h"

#include <vector>

class BWindow;

namespace platform {

class WindowList {
public:
    static void Add(const BMessenger& messenger, BWindow* window);
    static void Remove(const BMessenger& messenger);
    // Oldest first.
    static std::vector<BMessenger> Windows();
    // The window behind the messenger, locked, while it exists; null, holding nothing, once it
    // is gone. The caller unlocks it.
    static BWindow* LockWindow(const BMessenger& messenger);
};

} // namespace platform
