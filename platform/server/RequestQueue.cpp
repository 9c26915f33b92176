#include "platform/server/RequestQueue.h"

namespace platform {

void RequestQueue::SetOwner(std::thread::id owner, std::function<void()> wake) {
    std::lock_guard lock(fLock);
    fOwner = owner;
    fWake = std::move(wake);
}

void RequestQueue::Post(Request request) {
    bool wake;
    std::function<void()> wakeOwner;
    {
        std::lock_guard lock(fLock);
        fRequests.push_back(std::move(request));
        // One wake-up is enough until the owner has taken what is queued.
        wake = !fWakePending;
        fWakePending = true;
        wakeOwner = fWake;
    }
    fPosted.notify_one();
    if (wake && wakeOwner)
        wakeOwner();
}

void RequestQueue::Call(const Request& request) {
    bool onOwner;
    {
        std::lock_guard lock(fLock);
        onOwner = std::this_thread::get_id() == fOwner;
    }
    if (onOwner) {
        request();
        return;
    }
    std::mutex doneLock;
    std::condition_variable doneChanged;
    bool done = false;
    Post([&] {
        request();
        std::lock_guard lock(doneLock);
        done = true;
        doneChanged.notify_one();
    });
    std::unique_lock lock(doneLock);
    doneChanged.wait(lock, [&] { return done; });
}

void RequestQueue::RunPending() {
    std::deque<Request> requests;
    {
        std::lock_guard lock(fLock);
        // Swapping lets requests run unlocked, so they may Post themselves; such additions stay
        // queued for the next RunPending and trigger a fresh wake-up.
        requests.swap(fRequests);
        fWakePending = false;
    }
    for (Request& request : requests)
        request();
}

void RequestQueue::WaitForRequest() {
    std::unique_lock lock(fLock);
    // Returns at once if something is already queued, and leaves it there for RunPending.
    fPosted.wait(lock, [this] { return !fRequests.empty(); });
}

} // namespace platform
