// SPDX-License-Identifier: MIT
#pragma once

// A handle to a looper, or to one handler of a looper, for delivering messages to it.
//
// Any thread may copy a messenger and send through it; sending never takes the looper's lock
// and never waits for its thread. Once the looper has quit, or is destroyed, sending fails with
// B_BAD_PORT_ID and touches nothing of it.

#include "platform/app/Message.h"

#include <memory>

class BHandler;
class BLooper;

namespace platform {
class LooperPort;
}

class BMessenger {
public:
    // A messenger to nothing: every send fails.
    BMessenger();
    // To `handler` in its looper, or, with a null handler, to `looper` itself. Reading the
    // handler's looper needs that looper's lock or its thread. *result (if given) is B_OK,
    // B_BAD_VALUE (nothing named, or a handler of another looper than `looper`) or
    // B_BAD_HANDLER (a handler that belongs to no looper).
    explicit BMessenger(const BHandler* handler, const BLooper* looper = nullptr,
                        status_t* result = nullptr);

    // Whether the target's looper still exists.
    bool IsValid() const;
    // Locks the target's looper, waiting for it like BLooper::Lock(), and returns true while
    // it exists; false, holding nothing, once it is gone or quitting. Safe when the looper may
    // be destroyed at any moment: the caller unlocks it with the looper's Unlock().
    bool LockTarget() const;

    status_t SendMessage(uint32 what) const;
    status_t SendMessage(const BMessage& message) const;
    status_t SendMessage(const BMessage* message) const;

    bool operator==(const BMessenger& other) const = default;

private:
    std::shared_ptr<platform::LooperPort> fPort;
    // The handler's token, or 0 for the looper itself.
    uint64 fHandlerToken = 0;
};
