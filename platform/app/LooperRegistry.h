// SPDX-License-Identifier: MIT
#pragma once

// Every looper alive in the process, as its port: what the application quits when it ends.
// Any thread may call it; its mutex is held only while the list is read or changed.

#include "platform/app/LooperPort.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class LooperRegistry {
public:
    // The process's registry; it is never destroyed, so a looper that outlives main still finds
    // it.
    static LooperRegistry& Get();

    void Add(std::shared_ptr<LooperPort> port);
    void Remove(const LooperPort* port);
    // The ports registered now, oldest first.
    std::vector<std::shared_ptr<LooperPort>> Ports() const;

private:
    LooperRegistry() = default;

    mutable std::mutex fMutex;
    std::vector<std::shared_ptr<LooperPort>> fPorts;
};

} // namespace platform
