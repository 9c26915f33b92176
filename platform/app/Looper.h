// SPDX-License-Identifier: MIT
#pragma once

// A handler with a thread and a queue of its own: its messages are handled one at a time on
// that thread, with the looper's lock held.
//
// Threads: any thread may post (PostMessage never takes the lock and never waits for the
// looper's thread) and may Lock() the looper, which waits while a message is being handled;
// waiters get the lock in arrival order. The looper's thread holds the lock for each dispatch;
// DispatchMessage, MessageReceived, QuitRequested and CurrentMessage belong to it. Quit() from
// another thread waits for the current dispatch to end, so it must not be called while holding
// something that dispatch may be waiting for (a semaphore, another looper's lock). Idle loopers
// wait on a condition, with no time-outs. Once its thread has quit, it never touches the
// object again.

#include "platform/app/Handler.h"
#include "platform/app/Message.h"
#include "platform/app/MessageQueue.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class LooperPort;
}

class BLooper : public BHandler {
public:
    explicit BLooper(const char* name = nullptr);
    // A looper that runs ends through Quit(); one that never ran may also be deleted directly.
    ~BLooper() override;

    // Starts the looper's thread. B_NOT_ALLOWED if it already runs or has quit; as
    // spawn_thread, B_NO_MORE_THREADS or B_NO_MEMORY when no thread can be made (also when the
    // kernel's test switch refuses one). A looper whose thread did not start ends through Quit().
    virtual status_t Run();

    // Ends the looper and destroys it. On the looper's thread (inside a dispatch) the loop ends
    // after that dispatch and the object is destroyed on its thread. From another thread, which
    // should hold the lock (it is taken here if not), it gives up all the caller's locks, makes
    // the thread end without handling any further message, waits for it and destroys the
    // object before returning. A looper that never ran is destroyed at once.
    virtual void Quit();
    // Asked on the looper's thread when B_QUIT_REQUESTED arrives: true lets it quit.
    virtual bool QuitRequested();

    // Queue a copy for the looper itself, or for one of its handlers; the caller keeps its
    // message. B_BAD_PORT_ID once the looper has quit. A message for a handler that no longer
    // belongs to the looper when its turn comes is dropped.
    status_t PostMessage(uint32 what);
    status_t PostMessage(const BMessage& message);
    status_t PostMessage(const BMessage* message);
    status_t PostMessage(const BMessage* message, BHandler* handler);

    // Hands one message to its handler: B_QUIT_REQUESTED to the looper itself asks
    // QuitRequested() and quits on true; everything else goes to handler->MessageReceived().
    virtual void DispatchMessage(BMessage* message, BHandler* handler);

    // Recursive for the thread that holds it: each Lock() needs its Unlock().
    bool Lock();
    void Unlock();
    // Waits at most `timeout` microseconds (negative: for ever); B_OK or B_TIMED_OUT.
    status_t LockWithTimeout(bigtime_t timeout);
    // Whether the calling thread holds the lock.
    bool IsLocked() const;
    // How many times the holder has locked it (0 when free).
    int32 CountLocks() const;

    // The message being dispatched, on the looper's thread during a dispatch; otherwise null.
    BMessage* CurrentMessage() const { return fCurrentMessage; }
    BMessageQueue* MessageQueue() const { return fQueue.get(); }

    // The looper's handlers; the caller holds the lock. The looper is always its own first one.
    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);
    int32 CountHandlers() const { return int32(fHandlers.size()); }

protected:
    // Called by Unlock() on the thread that holds the lock, just before it gives up one level:
    // nested unlocks too, and the one after each dispatch. Not called when Quit() drops locks.
    virtual void WillUnlock() {}

    // For the application, whose loop runs on the thread that calls its Run().
    enum class LoopEnd {
        // The queue was closed; the lock is free.
        Closed,
        // Quit() was called inside a dispatch; the lock is still held by this thread.
        QuitOnThread,
    };
    LoopEnd RunMessageLoop();
    void SetLoopThread(std::thread::id thread) { fLoopThread = thread; }
    bool IsLoopThread() const { return fLoopThread.load() == std::this_thread::get_id(); }
    // Gives up every level of the lock the calling thread holds.
    void ReleaseAllLocks();
    bool QuitAfterDispatch() const { return fQuitAfterDispatch; }
    const platform::LooperPort* Port() const { return fPort.get(); }

private:
    friend class BMessenger;

    static void ThreadMain(BLooper* looper);
    void EndOnOwnThread();
    void QuitFromOutside();
    BHandler* ResolveTarget(uint64 handlerToken) const;
    // false on time-out.
    bool AcquireLock(bigtime_t timeout);
    void ReleaseOneLock();

    std::unique_ptr<BMessageQueue> fQueue;
    // Holds the lock too, so that it outlives the looper (BMessenger::LockTarget()).
    std::shared_ptr<platform::LooperPort> fPort;
    std::vector<BHandler*> fHandlers;
    BMessage* fCurrentMessage = nullptr;
    bool fQuitAfterDispatch = false;

    // Run() writes fThread under fStartMutex, which the new thread takes before anything else.
    std::mutex fStartMutex;
    std::thread fThread;
    std::atomic<std::thread::id> fLoopThread;
};
