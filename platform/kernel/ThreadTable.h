// SPDX-License-Identifier: MIT
#pragma once

// The threads known to the kernel kit, by id, and the ended spawned threads kept for a later
// wait_for_thread. The kernel lock guards it. Ids count up from 1 and are never reused.

#include "platform/kernel/Thread.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class ThreadTable {
public:
    // The next free id, or a negative error once ids run out.
    thread_id NextId();
    // Takes the thread in; false when memory runs out (the thread is then freed).
    bool Add(std::unique_ptr<Thread> thread);
    // The live or ended thread of that id, or nullptr.
    Thread* Find(thread_id id) const;
    // The oldest live spawned thread of that name, or nullptr.
    Thread* FindSpawned(const char* name) const;
    void Remove(thread_id id);

    // Keeps an ended spawned thread until it is waited for, dropping the oldest unwaited one
    // beyond a small number so that threads nobody waits for do not pile up.
    void KeepEnded(Thread& thread);

    // Marks every live spawned thread suspended, except the caller's.
    void SuspendSpawned(const Thread* caller);
    // A live spawned thread other than the caller's that is running its own code, or nullptr
    // when each one is inside a kernel call.
    const Thread* FindUnparkedSpawned(const Thread* caller) const;

    // In a child process after fork: only the forking thread exists there. The others'
    // records are kept aside, never freed, as their condition variables may look in use.
    void ForgetAllBut(const Thread* survivor);

private:
    static constexpr size_t kKeptEnded = 64;

    std::unordered_map<thread_id, std::unique_ptr<Thread>> fThreads;
    std::deque<thread_id> fEnded;
    std::vector<std::unique_ptr<Thread>> fGone;
    thread_id fNextId = 1;
};

} // namespace platform
