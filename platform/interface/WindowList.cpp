#include "platform/interface/WindowList.h"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

struct List {
    std::mutex mutex;
    std::vector<BMessenger> windows;
};

// Never destroyed: windows may still leave it while the process ends.
List& list() {
    static List* all = new List;
    return *all;
}

} // namespace

void WindowList::Add(const BMessenger& window) {
    std::lock_guard lock(list().mutex);
    list().windows.push_back(window);
}

void WindowList::Remove(const BMessenger& window) {
    std::lock_guard lock(list().mutex);
    std::erase(list().windows, window);
}

std::vector<BMessenger> WindowList::Windows() {
    std::lock_guard lock(list().mutex);
    return list().windows;
}

} // namespace platform
