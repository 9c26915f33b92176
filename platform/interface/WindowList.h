#pragma once

// Every window alive, for whoever needs to reach all of them (the tests' round trips).
// Any thread; the mutex is held only while the list is read or changed.

#include "platform/app/Messenger.h"

#include <vector>

namespace platform {

class WindowList {
public:
    static void Add(const BMessenger& window);
    static void Remove(const BMessenger& window);
    // Oldest first.
    static std::vector<BMessenger> Windows();
};

} // namespace platform
