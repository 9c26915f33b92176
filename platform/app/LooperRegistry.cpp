// SPDX-License-Identifier: MIT
#include "platform/app/LooperRegistry.h"

#include <algorithm>

namespace platform {

LooperRegistry& LooperRegistry::Get() {
    static LooperRegistry* registry = new LooperRegistry;
    return *registry;
}

void LooperRegistry::Add(std::shared_ptr<LooperPort> port) {
    std::lock_guard guard(fMutex);
    fPorts.push_back(std::move(port));
}

void LooperRegistry::Remove(const LooperPort* port) {
    std::lock_guard guard(fMutex);
    std::erase_if(fPorts, [port](const auto& registered) { return registered.get() == port; });
}

std::vector<std::shared_ptr<LooperPort>> LooperRegistry::Ports() const {
    std::lock_guard guard(fMutex);
    // Returns a copy, so the caller can walk it while others add or remove ports.
    return fPorts;
}

} // namespace platform
