// SPDX-License-Identifier: MIT
#pragma once

// An object that sends a message of its own to a target when told to: the part of a control
// that says what it sends and where.
//
// Threads: an invoker belongs to the thread that owns it (for a control, its window's thread,
// or any thread that holds that window's lock). Invoke() posts a copy and never waits for the
// target's thread.

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <memory>

class BHandler;
class BLooper;

class BInvoker {
public:
    BInvoker();
    // Takes ownership of `message`; the target is resolved as SetTarget() does.
    BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
    BInvoker(BMessage* message, BMessenger target);
    // Frees the message.
    virtual ~BInvoker();
    BInvoker(const BInvoker&) = delete;
    BInvoker& operator=(const BInvoker&) = delete;

    // Takes ownership of `message` (which may be null) and frees the previous one.
    virtual status_t SetMessage(BMessage* message);
    BMessage* Message() const { return fMessage.get(); }
    // The message's code, or 0 without a message.
    uint32 Command() const;

    // `handler` in its looper, or `looper` itself when `handler` is null; both null clears the
    // target. The handler must already belong to a looper (B_BAD_HANDLER otherwise).
    virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
    virtual status_t SetTarget(BMessenger messenger);
    // The handler given to SetTarget(), or null (no target, or a target given as a messenger).
    BHandler* Target() const { return fTargetHandler; }
    BMessenger Messenger() const { return fTarget; }
    bool HasTarget() const { return fHasTarget; }

    // Sends a copy of `message`, or of the invoker's own message, to the target: B_BAD_VALUE
    // without either, B_BAD_PORT_ID when the target has gone or there is none.
    virtual status_t Invoke(BMessage* message = nullptr);

private:
    std::unique_ptr<BMessage> fMessage;
    BMessenger fTarget;
    BHandler* fTargetHandler = nullptr;
    bool fHasTarget = false;
};
