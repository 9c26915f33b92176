// SPDX-License-Identifier: MIT
#include "platform/kernel/SemaphoreTable.h"

#include <climits>
#include <new>

namespace platform {

sem_id SemaphoreTable::Create(int32 count, const char* name) {
    // INT32_MAX is never handed out, which keeps the increment below from overflowing.
    if (fNextId == INT32_MAX)
        return B_NO_MORE_SEMS;
    try {
        const sem_id id = fNextId;
        fSemaphores.emplace(id, std::make_unique<Semaphore>(id, count, name));
        // Advanced only after the insertion, so a failed allocation uses up no id.
        ++fNextId;
        return id;
    } catch (const std::bad_alloc&) {
        return B_NO_MEMORY;
    }
}

Semaphore* SemaphoreTable::Find(sem_id id) const {
    const auto found = fSemaphores.find(id);
    return found != fSemaphores.end() ? found->second.get() : nullptr;
}

void SemaphoreTable::Delete(sem_id id) {
    fSemaphores.erase(id);
}

void SemaphoreTable::ForgetWaiters() {
    for (auto& [id, semaphore] : fSemaphores)
        semaphore->ForgetWaiters();
}

} // namespace platform
