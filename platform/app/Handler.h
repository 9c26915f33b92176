// SPDX-License-Identifier: MIT
#pragma once

// An object that receives messages on its looper's thread.
//
// A handler belongs to at most one looper (BLooper::AddHandler()); its hooks run on that
// looper's thread with the looper locked, and it is added, removed and destroyed by a thread
// that holds that lock. Name() and Looper() are for threads that hold the lock too.

#include "platform/support/SupportDefs.h"

#include <string>

class BLooper;
class BMessage;

class BHandler {
public:
    explicit BHandler(const char* name = nullptr);
    // Leaves its looper, if it still belongs to one.
    virtual ~BHandler();
    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    // Called on the looper's thread for each message addressed to this handler. The message
    // belongs to the looper; it is valid until the hook returns. By default a message that no
    // subclass handles is dropped.
    virtual void MessageReceived(BMessage* message);

    BLooper* Looper() const { return fLooper; }
    const char* Name() const { return fName.c_str(); }
    void SetName(const char* name);

private:
    friend class BLooper;
    friend class BMessenger;

    std::string fName;
    BLooper* fLooper = nullptr;
    // Unique in the process for its lifetime, so that a message or messenger addressed to a
    // destroyed handler finds nothing instead of another object at the same address.
    const uint64 fToken;
};
