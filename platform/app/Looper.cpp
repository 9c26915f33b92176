// SPDX-License-Identifier: MIT
#include "platform/app/Looper.h"

#include "platform/app/AppDefs.h"
#include "platform/app/LooperPort.h"
#include "platform/app/LooperRegistry.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <system_error>

using platform::LooperEnding;
using platform::LooperRegistry;

BLooper::BLooper(const char* name)
    : BHandler(name), fQueue(std::make_unique<BMessageQueue>()),
      fPort(std::make_shared<platform::LooperPort>(this, fQueue.get())) {
    fHandlers.push_back(this);
    BHandler::fLooper = this;
    LooperRegistry::Get().Add(fPort);
}

BLooper::~BLooper() {
    fQueue->Close();
    // Handlers are not owned here, so any that outlive the looper must forget it, or their
    // destructors would call into a destroyed object.
    for (BHandler* handler : fHandlers)
        handler->fLooper = nullptr;
    LooperRegistry::Get().Remove(fPort.get());
    fPort->Lock().MarkDead();
    fPort->MarkGone();
}

status_t BLooper::Run() {
    // Held until fThread and fLoopThread are set. ThreadMain waits for it, so no message is
    // dispatched before both are in place.
    std::lock_guard started(fStartMutex);
    if (fThread.joinable() || fQueue->IsClosed())
        return B_NOT_ALLOWED;
    {
        platform::Kernel& kernel = platform::Kernel::Get();
        auto lock = kernel.Lock();
        if (!kernel.TakeSpawnAllowance(Name()))
            return B_NO_MORE_THREADS;
    }
    try {
        fThread = std::thread(ThreadMain, this);
    } catch (const std::system_error&) {
        return B_NO_MORE_THREADS;
    } catch (const std::bad_alloc&) {
        return B_NO_MEMORY;
    }
    fLoopThread = fThread.get_id();
    return B_OK;
}

void BLooper::ThreadMain(BLooper* looper) {
    { std::lock_guard waitForRun(looper->fStartMutex); }
    if (looper->RunMessageLoop() == LoopEnd::QuitOnThread)
        looper->EndOnOwnThread();
    // The looper may be gone now: nothing here touches it again.
}

BLooper::LoopEnd BLooper::RunMessageLoop() {
    for (;;) {
        std::unique_ptr<BMessage> message = fQueue->WaitForMessage();
        if (message == nullptr)
            return LoopEnd::Closed;
        AcquireLock(-1);
        // Quit() from another thread closes the queue while it holds the lock.
        if (fQueue->IsClosed()) {
            ReleaseOneLock();
            return LoopEnd::Closed;
        }
        if (BHandler* target = ResolveTarget(message->fTargetToken)) {
            fCurrentMessage = message.get();
            DispatchMessage(message.get(), target);
            fCurrentMessage = nullptr;
        }
        message.reset();
        // Returns with the lock still held, which EndOnOwnThread relies on while it destroys the
        // object; the Closed paths return without it.
        if (fQuitAfterDispatch)
            return LoopEnd::QuitOnThread;
        Unlock();
    }
}

void BLooper::EndOnOwnThread() {
    fQueue->Close();
    if (!fPort->ClaimEnding(LooperEnding::OnOwnThread)) {
        // Another thread claimed the ending first and waits for the lock to destroy us.
        ReleaseAllLocks();
        return;
    }
    // A thread cannot join itself, and destroying a std::thread that is still joinable ends the
    // program, so it is detached before the delete.
    fThread.detach();
    // The lock stays held while the object is destroyed and is given up once it is gone.
    std::shared_ptr<platform::LooperPort> port = fPort;
    port->Lock().MarkDead();
    delete this;
    port->Lock().ReleaseAll();
}

void BLooper::Quit() {
    if (IsLoopThread()) {
        // Posts fail from now on; the current dispatch still runs to its end.
        fQueue->Close();
        fQuitAfterDispatch = true;
        return;
    }
    QuitFromOutside();
}

void BLooper::QuitFromOutside() {
    if (!fPort->ClaimEnding(LooperEnding::FromOutside))
        return; // Its own thread is ending it.
    if (!IsLocked())
        AcquireLock(-1);
    fQueue->Close();
    fPort->Lock().MarkDead();
    // Every nested lock goes, so that the loop's thread can take the lock, see the closed queue
    // and finish; keeping one here could make the join below wait forever.
    ReleaseAllLocks();
    std::thread thread;
    {
        std::lock_guard started(fStartMutex);
        thread = std::move(fThread);
    }
    if (thread.joinable())
        thread.join();
    delete this;
}

bool BLooper::QuitRequested() {
    return true;
}

status_t BLooper::PostMessage(uint32 what) {
    return PostMessage(BMessage(what));
}

status_t BLooper::PostMessage(const BMessage& message) {
    return fPort->Post(message, 0);
}

status_t BLooper::PostMessage(const BMessage* message) {
    return message != nullptr ? PostMessage(*message) : B_BAD_VALUE;
}

status_t BLooper::PostMessage(const BMessage* message, BHandler* handler) {
    if (message == nullptr)
        return B_BAD_VALUE;
    // Posts the handler's token, not its pointer: if the handler is gone by dispatch time,
    // ResolveTarget finds nothing and the message is dropped. Token 0 stands for the looper
    // itself.
    return fPort->Post(*message, handler != nullptr && handler != this ? handler->fToken : 0);
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler) {
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        if (QuitRequested())
            Quit();
        return;
    }
    handler->MessageReceived(message);
}

BHandler* BLooper::ResolveTarget(uint64 handlerToken) const {
    if (handlerToken == 0)
        return const_cast<BLooper*>(this);
    auto found = std::find_if(fHandlers.begin(), fHandlers.end(),
                              [handlerToken](BHandler* h) { return h->fToken == handlerToken; });
    return found != fHandlers.end() ? *found : nullptr;
}

bool BLooper::Lock() {
    return AcquireLock(-1);
}

status_t BLooper::LockWithTimeout(bigtime_t timeout) {
    return AcquireLock(timeout) ? B_OK : B_TIMED_OUT;
}

bool BLooper::AcquireLock(bigtime_t timeout) {
    return fPort->Lock().Acquire(timeout);
}

void BLooper::Unlock() {
    assert(IsLocked() && "BLooper::Unlock() by a thread that does not hold the lock");
    if (!IsLocked())
        return;
    // WillUnlock runs while the lock is still held; code that calls ReleaseOneLock directly skips
    // it.
    WillUnlock();
    ReleaseOneLock();
}

void BLooper::ReleaseOneLock() {
    fPort->Lock().ReleaseOne();
}

void BLooper::ReleaseAllLocks() {
    fPort->Lock().ReleaseAll();
}

bool BLooper::IsLocked() const {
    return fPort->Lock().IsHeldByCaller();
}

int32 BLooper::CountLocks() const {
    return fPort->Lock().Count();
}

void BLooper::AddHandler(BHandler* handler) {
    // Adding a handler again to the same looper does nothing, so it is listed only once.
    if (handler == nullptr || handler->fLooper == this)
        return;
    assert(handler->fLooper == nullptr && "a handler belongs to one looper at a time");
    if (handler->fLooper != nullptr)
        handler->fLooper->RemoveHandler(handler);
    fHandlers.push_back(handler);
    handler->fLooper = this;
}

bool BLooper::RemoveHandler(BHandler* handler) {
    // A looper cannot be taken off its own list. Any other handler is unlisted but not deleted,
    // and messages still queued for it are dropped.
    if (handler == nullptr || handler == this || handler->fLooper != this)
        return false;
    std::erase(fHandlers, handler);
    handler->fLooper = nullptr;
    return true;
}
