// SPDX-License-Identifier: MIT
#include "platform/interface/private/WindowList.h"

#include "platform/interface/Window.h"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

struct Entry {
    BMessenger messenger;
    BWindow* window;
};

struct List {
    std::mutex mutex;
    std::vector<Entry> windows;
};

// Never destroyed: windows may still leave it while the process ends.
List& list() {
    static List* all = new List;
    return *all;
}

} // namespace

void WindowList::Add(const BMessenger& messenger, BWindow* window) {
    std::lock_guard lock(list().mutex);
    list().windows.push_back({messenger, window});
}

void WindowList::Remove(const BMessenger& messenger) {
    std::lock_guard lock(list().mutex);
    std::erase_if(list().windows, [&](const Entry& entry) { return entry.messenger == messenger; });
}

std::vector<BMessenger> WindowList::Windows() {
    std::lock_guard lock(list().mutex);
    std::vector<BMessenger> messengers;
    for (const Entry& entry : list().windows)
        messengers.push_back(entry.messenger);
    return messengers;
}

BWindow* WindowList::LockWindow(const BMessenger& messenger) {
    BWindow* window = nullptr;
    {
        std::lock_guard lock(list().mutex);
        for (const Entry& entry : list().windows) {
            if (entry.messenger == messenger)
                window = entry.window;
        }
    }
    // Locked through its messenger, the window cannot go; unlocked, it may have gone already.
    if (window == nullptr || !messenger.LockTarget())
        return nullptr;
    return window;
}

} // namespace platform
