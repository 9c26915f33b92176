// SPDX-License-Identifier: MIT
#pragma once

// The part of a looper that outlives it: what messengers and the application hold, with the
// looper's lock.
//
// Any thread may post through a port or ask about its looper; a post after the looper is gone
// fails with B_BAD_PORT_ID and touches nothing of it. The port's mutex is held only briefly
// and never while waiting for a looper's thread or lock. It also records who ends the looper,
// so that the looper's own thread and another thread never both destroy it.

#include "platform/app/LooperLock.h"
#include "platform/app/Message.h"

#include <condition_variable>
#include <mutex>

class BLooper;
class BMessageQueue;

namespace platform {

enum class LooperEnding {
    Running,
    // The looper's thread quit it (Quit() inside a dispatch) and destroys it.
    OnOwnThread,
    // Another thread quits it and destroys it once its thread has ended.
    FromOutside,
};

class LooperPort {
public:
    LooperPort(BLooper* looper, BMessageQueue* queue);
    LooperPort(const LooperPort&) = delete;
    LooperPort& operator=(const LooperPort&) = delete;

    // Queues a copy of the message for the handler with that token (0: the looper itself).
    status_t Post(const BMessage& message, uint64 handlerToken);
    bool IsAlive() const;

    // Claims the ending for `who`; true if it is now, or already was, theirs.
    bool ClaimEnding(LooperEnding who);
    // For a thread that wants to quit the looper from outside: claims the ending and returns the
    // looper, which the caller must then lock and Quit(). If someone else is ending it, waits
    // until it is gone and returns null.
    BLooper* ClaimForOutsideQuit();

    // Called by the looper's destructor: from now on posts fail and waiters go on.
    void MarkGone();

    // The looper's lock, which outlives it.
    LooperLock& Lock() { return fLock; }

private:
    mutable std::mutex fMutex;
    std::condition_variable fGone;
    BLooper* fLooper;
    BMessageQueue* fQueue;
    LooperEnding fEnding = LooperEnding::Running;
    LooperLock fLock;
};

} // namespace platform
