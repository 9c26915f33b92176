// SPDX-License-Identifier: MIT
#pragma once

// Work handed to the display thread by the other threads.
//
// Threads: any thread may Post() (never waits) or Call() (waits until the display thread has run
// the request; on the display thread itself it runs at once). Only the display thread, the
// owner, takes requests. When the queue turns non-empty the wake function runs, on the posting
// thread and outside the queue's lock, so the owner leaves whatever wait it is in. Once an answer
// bound is set, no Call() waits longer than it: a request may then still run after its caller
// gave up, so it owns what it captures and where it leaves its result.

#include "platform/server/AnswerWait.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
    // True once the request has run; false when the wait gave up at the answer bound.
    bool Call(Request request);
    // Call() for a request with a result: nothing when the wait gave up.
    template <typename Result>
    std::optional<Result> Ask(std::function<Result()> request) {
        auto result = std::make_shared<std::optional<Result>>();
        if (!Call([result, request = std::move(request)] { *result = request(); }))
            return std::nullopt;
        return std::move(*result);
    }

    // From now on no Call() waits longer than `bound` (one already waiting: from now).
    void SetAnswerBound(AnswerWait::Clock::duration bound);
    // How many Call()s wait for their answer now.
    int Waiting() { return fAnswers.Waiting(); }

    // The owner's side: runs every request posted so far.
    void RunPending();
    // The owner's side, when nothing else can wake it: waits until a request is there.
    void WaitForRequest();

private:
    bool IsOwner();

    std::mutex fLock;
    std::condition_variable fPosted;
    std::deque<Request> fRequests;
    bool fWakePending = false;
    std::thread::id fOwner;
    std::function<void()> fWake;
    AnswerWait fAnswers;
};

} // namespace platform
