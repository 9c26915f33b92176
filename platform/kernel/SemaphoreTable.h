// SPDX-License-Identifier: MIT
#pragma once

// The live semaphores, by id. The kernel lock guards it. Ids count up from 1 and are never
// reused, so a stale id is always an error and never names another semaphore.

#include "platform/kernel/Semaphore.h"

#include <memory>
#include <unordered_map>

namespace platform {

class SemaphoreTable {
public:
    // The new semaphore's id, or B_NO_MORE_SEMS or B_NO_MEMORY.
    sem_id Create(int32 count, const char* name);
    Semaphore* Find(sem_id id) const;
    // Deletes the semaphore, sending its waiters away with B_BAD_SEM_ID.
    void Delete(sem_id id);
    // After fork: the waiters were threads that do not exist in the child.
    void ForgetWaiters();

private:
    std::unordered_map<sem_id, std::unique_ptr<Semaphore>> fSemaphores;
    sem_id fNextId = 1;
};

} // namespace platform
