// SPDX-License-Identifier: MIT
#include "platform/interface/Invoker.h"

#include "platform/app/Handler.h"
#include "platform/app/Looper.h"
#include "platform/support/Errors.h"

BInvoker::BInvoker() = default;

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
    : fMessage(message) {
    SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target) : fMessage(message) {
    SetTarget(target);
}

BInvoker::~BInvoker() = default;

status_t BInvoker::SetMessage(BMessage* message) {
    // Resetting to the pointer already held would delete the message and keep a dangling pointer
    // to it.
    if (message != fMessage.get())
        fMessage.reset(message);
    return B_OK;
}

uint32 BInvoker::Command() const {
    return fMessage != nullptr ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper) {
    if (handler == nullptr && looper == nullptr) {
        fTarget = BMessenger();
        fTargetHandler = nullptr;
        fHasTarget = false;
        return B_OK;
    }
    status_t result = B_OK;
    // The new messenger is built aside, so when it fails the previous target stays in force.
    BMessenger target(handler, looper, &result);
    if (result != B_OK)
        return result;
    fTarget = target;
    fTargetHandler = const_cast<BHandler*>(handler != nullptr ? handler : looper);
    fHasTarget = true;
    return B_OK;
}

status_t BInvoker::SetTarget(BMessenger messenger) {
    fTarget = messenger;
    fTargetHandler = nullptr;
    // Even an empty messenger counts as a target here; only the two-pointer form with both null
    // clears it.
    fHasTarget = true;
    return B_OK;
}

status_t BInvoker::Invoke(BMessage* message) {
    const BMessage* toSend = message != nullptr ? message : fMessage.get();
    if (toSend == nullptr)
        return B_BAD_VALUE;
    return fTarget.SendMessage(toSend);
}
