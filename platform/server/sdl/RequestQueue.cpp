// SPDX-License-Identifier: MIT
#include "platform/server/sdl/RequestQueue.h"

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

bool RequestQueue::IsOwner() {
    std::lock_guard lock(fLock);
    return std::this_thread::get_id() == fOwner;
}

bool RequestQueue::Call(Request request) {
    if (IsOwner()) {
        request();
        return true;
    }
    // Shared with the request, which may outlive this call when the wait gives up.
    auto done = std::make_shared<bool>(false);
    Post([this, done, request = std::move(request)] {
        request();
        fAnswers.Give([&] { *done = true; });
    });
    return fAnswers.Wait([&] { return *done; });
}

void RequestQueue::SetAnswerBound(AnswerWait::Clock::duration bound) {
    fAnswers.SetBound(bound);
}

void RequestQueue::RunPending() {
    std::deque<Request> requests;
    {
        std::lock_guard lock(fLock);
        requests.swap(fRequests);
        fWakePending = false;
    }
    for (Request& request : requests)
        request();
}

void RequestQueue::WaitForRequest() {
    std::unique_lock lock(fLock);
    fPosted.wait(lock, [this] { return !fRequests.empty(); });
}

} // namespace platform
