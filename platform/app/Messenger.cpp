// SPDX-License-Identifier: MIT
#include "platform/app/Messenger.h"

#include "platform/app/Looper.h"
#include "platform/app/LooperPort.h"

BMessenger::BMessenger() = default;

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) {
    status_t status = B_OK;
    const BLooper* owner = handler != nullptr ? handler->Looper() : looper;
    if (handler == nullptr && looper == nullptr)
        status = B_BAD_VALUE;
    else if (owner == nullptr)
        status = B_BAD_HANDLER;
    else if (looper != nullptr && owner != looper)
        status = B_BAD_VALUE;
    if (status == B_OK) {
        fPort = owner->fPort;
        // A looper passed as the handler gets token 0, just as if it had been named as the looper,
        // so the two messengers compare equal.
        fHandlerToken = handler != nullptr && handler != owner ? handler->fToken : 0;
    }
    if (result != nullptr)
        *result = status;
}

bool BMessenger::IsValid() const {
    return fPort != nullptr && fPort->IsAlive();
}

bool BMessenger::LockTarget() const {
    return fPort != nullptr && fPort->Lock().AcquireIfAlive();
}

status_t BMessenger::SendMessage(uint32 what) const {
    return SendMessage(BMessage(what));
}

status_t BMessenger::SendMessage(const BMessage& message) const {
    return fPort != nullptr ? fPort->Post(message, fHandlerToken) : B_BAD_PORT_ID;
}

status_t BMessenger::SendMessage(const BMessage* message) const {
    return message != nullptr ? SendMessage(*message) : B_BAD_VALUE;
}
