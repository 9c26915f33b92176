// SPDX-License-Identifier: MIT
#include "platform/app/LooperPort.h"

#include "platform/app/MessageQueue.h"

namespace platform {

LooperPort::LooperPort(BLooper* looper, BMessageQueue* queue) : fLooper(looper), fQueue(queue) {}

status_t LooperPort::Post(const BMessage& message, uint64 handlerToken) {
    // Copied before the mutex is taken, so a large message does not hold up other threads.
    auto copy = std::make_unique<BMessage>(message);
    copy->fTargetToken = handlerToken;
    std::lock_guard guard(fMutex);
    if (fLooper == nullptr)
        return B_BAD_PORT_ID;
    return fQueue->AddMessage(std::move(copy));
}

bool LooperPort::IsAlive() const {
    std::lock_guard guard(fMutex);
    return fLooper != nullptr;
}

bool LooperPort::ClaimEnding(LooperEnding who) {
    std::lock_guard guard(fMutex);
    if (fEnding == LooperEnding::Running)
        fEnding = who;
    // First claim wins: after FromOutside, a claim by OnOwnThread gets false.
    return fEnding == who;
}

BLooper* LooperPort::ClaimForOutsideQuit() {
    std::unique_lock lock(fMutex);
    if (fLooper != nullptr && fEnding == LooperEnding::Running) {
        fEnding = LooperEnding::FromOutside;
        return fLooper;
    }
    fGone.wait(lock, [this] { return fLooper == nullptr; });
    return nullptr;
}

void LooperPort::MarkGone() {
    {
        std::lock_guard guard(fMutex);
        fLooper = nullptr;
        fQueue = nullptr;
    }
    fGone.notify_all();
}

} // namespace platform
