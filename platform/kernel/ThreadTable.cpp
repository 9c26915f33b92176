// SPDX-License-Identifier: MIT
#include "platform/kernel/ThreadTable.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace platform {

thread_id ThreadTable::NextId() {
    // The last id given out is INT32_MAX - 1, so the increment cannot overflow.
    if (fNextId == INT32_MAX)
        return B_NO_MORE_THREADS;
    return fNextId++;
}

bool ThreadTable::Add(std::unique_ptr<Thread> thread) {
    try {
        const thread_id id = thread->Id();
        fThreads.emplace(id, std::move(thread));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

Thread* ThreadTable::Find(thread_id id) const {
    const auto found = fThreads.find(id);
    return found != fThreads.end() ? found->second.get() : nullptr;
}

Thread* ThreadTable::FindSpawned(const char* name) const {
    Thread* oldest = nullptr;
    for (const auto& [id, thread] : fThreads) {
        // Only as many bytes are compared as a record's name can hold, so a longer name matches on
        // its first part. The map has no order; among equal names the lowest id is the oldest.
        if (thread->IsSpawned() && !thread->HasEnded() &&
            std::strncmp(thread->Name(), name, B_OS_NAME_LENGTH - 1) == 0 &&
            (oldest == nullptr || id < oldest->Id()))
            oldest = thread.get();
    }
    return oldest;
}

void ThreadTable::Remove(thread_id id) {
    fThreads.erase(id);
    // An id is missing from the queue when its thread had joiners as it ended.
    const auto kept = std::find(fEnded.begin(), fEnded.end(), id);
    if (kept != fEnded.end())
        fEnded.erase(kept);
}

void ThreadTable::KeepEnded(Thread& thread) {
    if (thread.Joiners() > 0)
        return; // its joiners remove it
    try {
        fEnded.push_back(thread.Id());
    } catch (const std::bad_alloc&) {
        Remove(thread.Id());
        return;
    }
    if (fEnded.size() > kKeptEnded) {
        const thread_id oldest = fEnded.front();
        fEnded.pop_front();
        const Thread* dropped = Find(oldest);
        // With 64 kept, the 65th pushes out the first. A joiner that arrived after the end may
        // still be using that record, and then removes it itself.
        if (dropped != nullptr && dropped->Joiners() == 0)
            fThreads.erase(oldest);
    }
}

void ThreadTable::SuspendSpawned(const Thread* caller) {
    for (const auto& [id, thread] : fThreads) {
        if (thread->IsSpawned() && !thread->HasEnded() && thread.get() != caller)
            thread->Suspend();
    }
}

const Thread* ThreadTable::FindUnparkedSpawned(const Thread* caller) const {
    for (const auto& [id, thread] : fThreads) {
        if (thread->IsSpawned() && !thread->HasEnded() && thread.get() != caller &&
            thread->Waiting() == WaitKind::None)
            return thread.get();
    }
    return nullptr;
}

void ThreadTable::ForgetAllBut(const Thread* survivor) {
    for (auto entry = fThreads.begin(); entry != fThreads.end();) {
        if (entry->second.get() == survivor) {
            ++entry;
            continue;
        }
        // The record is moved out first, so erase destroys only an empty pointer.
        fGone.push_back(std::move(entry->second));
        entry = fThreads.erase(entry);
    }
    fEnded.clear();
}

} // namespace platform
