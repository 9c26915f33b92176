// SPDX-License-Identifier: MIT
#include "platform/app/MessageQueue.h"

using QueueGuard = std::lock_guard<std::recursive_mutex>;

BMessageQueue::BMessageQueue() = default;

BMessageQueue::~BMessageQueue() {
    while (NextMessage() != nullptr) {
    }
}

status_t BMessageQueue::AddMessage(std::unique_ptr<BMessage> message) {
    {
        QueueGuard guard(fLock);
        // The parameter still owns the message here, so returning early destroys it.
        if (fClosed)
            return B_BAD_PORT_ID;
        BMessage* added = message.release();
        added->fQueueNext = nullptr;
        if (fTail != nullptr)
            fTail->fQueueNext = added;
        else
            fHead = added;
        fTail = added;
        fCount++;
    }
    fArrived.notify_one();
    return B_OK;
}

std::unique_ptr<BMessage> BMessageQueue::NextMessage() {
    QueueGuard guard(fLock);
    return RemoveMessage(fHead);
}

std::unique_ptr<BMessage> BMessageQueue::WaitForMessage() {
    std::unique_lock<std::recursive_mutex> lock(fLock);
    // The wait gives up only the one level of locking taken here. A caller already inside Lock()
    // would go on shutting out the posters it is waiting for.
    fArrived.wait(lock, [this] { return fClosed || fHead != nullptr; });
    if (fClosed)
        return nullptr;
    return RemoveMessage(fHead);
}

void BMessageQueue::Close() {
    {
        QueueGuard guard(fLock);
        fClosed = true;
    }
    fArrived.notify_all();
}

bool BMessageQueue::IsClosed() const {
    QueueGuard guard(fLock);
    return fClosed;
}

int32 BMessageQueue::CountMessages() const {
    QueueGuard guard(fLock);
    return fCount;
}

bool BMessageQueue::IsEmpty() const {
    return CountMessages() == 0;
}

BMessage* BMessageQueue::FindMessage(int32 index) const {
    QueueGuard guard(fLock);
    BMessage* message = index < 0 ? nullptr : fHead;
    for (; message != nullptr && index > 0; index--)
        message = message->fQueueNext;
    return message;
}

BMessage* BMessageQueue::FindMessage(uint32 what, int32 index) const {
    QueueGuard guard(fLock);
    for (BMessage* message = fHead; message != nullptr; message = message->fQueueNext) {
        // The index drops only on a matching code: with index 1, the first match lowers it to 0
        // and the second is returned.
        if (message->what == what && index-- == 0)
            return message;
    }
    return nullptr;
}

std::unique_ptr<BMessage> BMessageQueue::RemoveMessage(BMessage* message) {
    QueueGuard guard(fLock);
    if (message == nullptr)
        return nullptr;
    BMessage* previous = nullptr;
    BMessage* current = fHead;
    // Compares addresses only, so a pointer that is not in the queue is never followed.
    while (current != nullptr && current != message) {
        previous = current;
        current = current->fQueueNext;
    }
    if (current == nullptr)
        return nullptr;
    (previous != nullptr ? previous->fQueueNext : fHead) = current->fQueueNext;
    // Taking out the last message moves the tail back; if it was the only one, previous is null
    // and both ends become null.
    if (fTail == current)
        fTail = previous;
    current->fQueueNext = nullptr;
    fCount--;
    return std::unique_ptr<BMessage>(current);
}

void BMessageQueue::Lock() const {
    fLock.lock();
}

void BMessageQueue::Unlock() const {
    fLock.unlock();
}
