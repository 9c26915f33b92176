#pragma once

// Work handed to the display thread by the other threads.
//
// Threads: any thread may Post() (never waits) or Call() (waits until the display thread has run
// the request; on the display thread itself it runs at once). Only the display thread, the
// owner, takes requests. When the queue turns non-empty the wake function runs, on the posting
// thread and outside the queue's lock, so the owner leaves whatever wait it is in.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class RequestQueue {
public:
    using Request = std::function<void()>;

    RequestQueue() = default;
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    // Set by the owner before any other thread posts.
    void SetOwner(std::thread::id owner, std::function<void()> wake);

    void Post(Request request);
    void Call(const Request& request);

    // The owner's side: runs every request posted so far.
    void RunPending();
    // The owner's side, when nothing else can wake it: waits until a request is there.
    void WaitForRequest();

private:
    std::mutex fLock;
    std::condition_variable fPosted;
    std::deque<Request> fRequests;
    bool fWakePending = false;
    std::thread::id fOwner;
    std::function<void()> fWake;
};

} // namespace platform
