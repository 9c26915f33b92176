// SPDX-License-Identifier: MIT
// Calls to the display thread: answered ones, and ones the display never answers, which give
// up at the deadline set once quitting has begun, also when already waiting.

#include "platform/server/sdl/RequestQueue.h"

#include "tests/support/Watchdog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using platform::AnswerWait;
using platform::RequestQueue;
using namespace std::chrono_literals;

// The display thread, which runs the requests only once told to answer.
class Owner {
public:
    explicit Owner(RequestQueue& queue) : fQueue(queue) {
        std::atomic<bool> owned{false};
        fThread = std::thread([this, &owned] {
            fQueue.SetOwner(std::this_thread::get_id(), [] {});
            owned = true;
            {
                std::unique_lock lock(fLock);
                fChanged.wait(lock, [this] { return fAnswering; });
            }
            while (!fStop) {
                fQueue.WaitForRequest();
                fQueue.RunPending();
            }
        });
        while (!owned)
            std::this_thread::yield();
    }
    ~Owner() {
        fStop = true;
        Answer();
        fQueue.Post([] {});
        fThread.join();
    }
    void Answer() {
        {
            std::lock_guard lock(fLock);
            fAnswering = true;
        }
        fChanged.notify_all();
    }

private:
    RequestQueue& fQueue;
    std::mutex fLock;
    std::condition_variable fChanged;
    bool fAnswering = false;
    std::atomic<bool> fStop{false};
    std::thread fThread;
};

TEST(RequestQueueTest, ACallReturnsOnceTheOwnerHasRunIt) {
    Watchdog watchdog(20);
    RequestQueue queue;
    Owner owner(queue);
    owner.Answer();
    int result = 0;
    EXPECT_TRUE(queue.Call([&] { result = 7; }));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(queue.Ask<int>([] { return 9; }), 9);
}

TEST(RequestQueueTest, ACallAlreadyWaitingGivesUpOnceTheBoundSetWhileItWaitsHasPassed) {
    Watchdog watchdog(20);
    RequestQueue queue;
    Owner owner(queue);
    std::atomic<bool> answered{true};
    std::thread caller([&] { answered = queue.Call([] {}); });
    while (queue.Waiting() == 0)
        std::this_thread::sleep_for(1ms);
    queue.SetAnswerBound(100ms);
    caller.join();
    EXPECT_FALSE(answered);
}

// The bound is each call's own: a quit that takes long before it closes a window does not make
// a display that answers at once look dead.
TEST(RequestQueueTest, ACallMadeLongAfterTheBoundWasSetStillHasAllOfIt) {
    Watchdog watchdog(20);
    RequestQueue queue;
    Owner owner(queue);
    queue.SetAnswerBound(1s);
    std::this_thread::sleep_for(1200ms);
    owner.Answer();
    EXPECT_TRUE(queue.Call([] {}));
}

TEST(RequestQueueTest, ARequestThatRunsAfterItsCallerGaveUpKeepsItsResultToItself) {
    Watchdog watchdog(20);
    RequestQueue queue;
    Owner owner(queue);
    queue.SetAnswerBound(0ms);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    EXPECT_EQ(queue.Ask<int>([ran] {
        *ran = true;
        return 3;
    }),
              std::nullopt);
    EXPECT_FALSE(*ran) << "the call waited for the request";
    // The display answers late: the request runs, and its answer goes into the holder it shares
    // with the call, which has returned by now. That this write lands in no dead stack frame is
    // for AddressSanitizer to see; ~Owner lets the request finish before the queue goes.
    owner.Answer();
    while (!*ran)
        std::this_thread::sleep_for(1ms);
}

} // namespace
