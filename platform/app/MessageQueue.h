// SPDX-License-Identifier: MIT
#pragma once

// A looper's queue of messages, oldest first, with its own lock.
//
// Any thread may add messages; adding takes only the queue's lock, held for a few
// instructions, so it never waits for the looper's thread. The looper's thread takes messages
// out. A thread may hold Lock() across several calls (it nests) to read or edit the queue as
// one step, as the window does when it looks for queued mouse button changes; it must not block
// while holding it, since every poster waits for it. A pointer from FindMessage() stays valid
// while the queue is locked, and on the looper's thread (the only one that removes messages)
// until that thread removes the message.

#include "platform/app/Message.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class BMessageQueue {
public:
    BMessageQueue();
    // Destroys the messages still queued.
    ~BMessageQueue();
    BMessageQueue(const BMessageQueue&) = delete;
    BMessageQueue& operator=(const BMessageQueue&) = delete;

    // Appends a message. Once the queue is closed, destroys it and returns B_BAD_PORT_ID.
    status_t AddMessage(std::unique_ptr<BMessage> message);
    // Takes out the oldest message, or returns null when there is none.
    std::unique_ptr<BMessage> NextMessage();
    // Like NextMessage(), but waits while the queue is empty and open; null once closed, even
    // with messages left. Call it without holding Lock().
    std::unique_ptr<BMessage> WaitForMessage();

    // Refuses every later message and wakes WaitForMessage(). It cannot be undone.
    void Close();
    bool IsClosed() const;

    int32 CountMessages() const;
    bool IsEmpty() const;
    // The message at that position (0 is the oldest), or null.
    BMessage* FindMessage(int32 index) const;
    // The index-th message, oldest first, among those with that code; or null.
    BMessage* FindMessage(uint32 what, int32 index = 0) const;
    // Takes a queued message out and hands it back; null if it is not in this queue.
    std::unique_ptr<BMessage> RemoveMessage(BMessage* message);

    void Lock() const;
    void Unlock() const;

private:
    mutable std::recursive_mutex fLock;
    std::condition_variable_any fArrived;
    BMessage* fHead = nullptr;
    BMessage* fTail = nullptr;
    int32 fCount = 0;
    bool fClosed = false;
};
