// SPDX-License-Identifier: MIT
#include "platform/app/Messenger.h"
#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(MessengerLockTargetTest, LocksALiveLooperAndHoldsOffItsThread) {
    Watchdog watchdog;
    EXPECT_FALSE(BMessenger().LockTarget());

    auto* looper = new TestLooper;
    std::atomic<bool> handled{false};
    looper->onMessage = [&](BMessage*) { handled = true; };
    looper->Run();
    BMessenger messenger(looper);

    ASSERT_TRUE(messenger.LockTarget());
    ASSERT_TRUE(messenger.LockTarget()) << "nests for its holder";
    EXPECT_EQ(looper->CountLocks(), 2);
    looper->PostMessage('wait');
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(handled) << "dispatched while another thread held the lock";
    looper->Unlock();
    looper->Unlock();

    looper->Lock();
    looper->Quit();
    EXPECT_FALSE(messenger.LockTarget()) << "locked a looper that is gone";
}

struct Teardown {
    std::atomic<bool> started{false};
};

// Shares its record with the test: LockTarget() fails as soon as the looper is going, so the
// test may move on while the destructor still runs.
class WatchedLooper : public TestLooper {
public:
    explicit WatchedLooper(std::shared_ptr<Teardown> teardown) : fTeardown(std::move(teardown)) {}
    ~WatchedLooper() override {
        fTeardown->started = true;
        // Time for a racing LockTarget() to get in, if it wrongly could.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    std::shared_ptr<Teardown> fTeardown;
};

// Threads keep locking a looper through their messengers while it ends, on its own thread or
// from another one: each gets the lock only while the looper is whole, and false afterwards.
TEST(MessengerLockTargetTest, NeverLocksALooperThatIsEnding) {
    for (bool fromOutside : {false, true}) {
        for (int round = 0; round < 20; round++) {
            Watchdog watchdog;
            auto teardown = std::make_shared<Teardown>();
            auto* looper = new WatchedLooper(teardown);
            looper->onMessage = [&](BMessage*) { looper->Quit(); };
            looper->Run();
            BMessenger messenger(looper);

            std::latch ready(5);
            std::vector<std::thread> lockers;
            std::atomic<int> lockedDuringTeardown{0};
            for (int i = 0; i < 4; i++) {
                lockers.emplace_back([&] {
                    ready.arrive_and_wait();
                    while (messenger.LockTarget()) {
                        if (teardown->started)
                            lockedDuringTeardown++;
                        looper->Unlock();
                    }
                });
            }
            ready.arrive_and_wait();
            if (fromOutside) {
                looper->Lock();
                looper->Quit();
            } else {
                messenger.SendMessage('quit');
            }
            for (std::thread& locker : lockers)
                locker.join();
            EXPECT_EQ(lockedDuringTeardown, 0) << (fromOutside ? "from outside" : "own thread");
            EXPECT_FALSE(messenger.LockTarget());
        }
    }
}

} // namespace
