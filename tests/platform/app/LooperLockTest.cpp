// SPDX-License-Identifier: MIT
#include "platform/app/LooperLock.h"

#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(LooperLockTest, NestsForItsHolderAndExcludesOthers) {
    Watchdog watchdog;
    BLooper looper("never run");
    EXPECT_FALSE(looper.IsLocked());
    EXPECT_EQ(looper.CountLocks(), 0);

    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(looper.Lock());
    EXPECT_TRUE(looper.IsLocked());
    EXPECT_EQ(looper.CountLocks(), 3);

    std::thread other([&] {
        EXPECT_FALSE(looper.IsLocked());
        EXPECT_EQ(looper.LockWithTimeout(20'000), B_TIMED_OUT);
    });
    other.join();

    looper.Unlock();
    looper.Unlock();
    EXPECT_EQ(looper.CountLocks(), 1) << "one level is still held";
    looper.Unlock();
    EXPECT_FALSE(looper.IsLocked());

    std::thread taker([&] {
        EXPECT_EQ(looper.LockWithTimeout(5'000'000), B_OK);
        EXPECT_TRUE(looper.IsLocked());
        looper.Unlock();
    });
    taker.join();
}

// The thread that takes the lock next may destroy it at once, as when a window closes and the
// application's last messenger to it goes while a command that locked it is still unlocking:
// once the lock is free, the release touches nothing of it. The sanitizer builds see a touch.
TEST(LooperLockTest, TheNextHolderMayDestroyTheLockAtOnce) {
    Watchdog watchdog;
    for (int round = 0; round < 200; round++) {
        auto* lock = new platform::LooperLock;
        ASSERT_TRUE(lock->Acquire(-1));
        ASSERT_TRUE(lock->Acquire(-1));
        std::thread next([lock] {
            lock->Acquire(-1);
            lock->ReleaseOne();
            delete lock;
        });
        lock->ReleaseOne();
        if (round % 2 == 0)
            lock->ReleaseOne();
        else
            lock->ReleaseAll();
        next.join();
    }
}

TEST(LooperLockTest, AnotherThreadWaitsWhileAMessageIsDispatched) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    std::latch entered(1), release(1);
    std::atomic<bool> dispatchDone{false};
    std::atomic<int32> locksInsideDispatch{-1};
    looper->onMessage = [&](BMessage*) {
        locksInsideDispatch = looper->IsLocked() ? looper->CountLocks() : 0;
        entered.count_down();
        release.wait();
        dispatchDone = true;
    };
    ASSERT_EQ(looper->Run(), B_OK);
    ASSERT_EQ(looper->PostMessage('busy'), B_OK);
    entered.wait();

    EXPECT_EQ(looper->LockWithTimeout(20'000), B_TIMED_OUT);
    std::atomic<bool> sawDispatchDone{false};
    std::thread locker([&] {
        looper->Lock();
        sawDispatchDone = dispatchDone.load();
        looper->Unlock();
    });
    // Give the locker time to try while the dispatch still runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.count_down();
    locker.join();

    EXPECT_EQ(locksInsideDispatch, 1) << "the looper's thread holds the lock once per dispatch";
    EXPECT_TRUE(sawDispatchDone) << "Lock() returned before the dispatch ended";
    looper->Lock();
    looper->Quit();
    EXPECT_EQ(destruction.count, 1);
}

// A window flushes what a hook drew when it unlocks; every level and each dispatch tells it.
TEST(LooperLockTest, WillUnlockPrecedesEveryRelease) {
    Watchdog watchdog;
    class CountingLooper : public TestLooper {
    public:
        std::atomic<int> unlocks{0};
        std::atomic<int32> locksSeen{0};

    protected:
        void WillUnlock() override {
            locksSeen = CountLocks();
            unlocks++;
        }
    };
    auto* looper = new CountingLooper;
    looper->Lock();
    looper->Lock();
    looper->Unlock();
    EXPECT_EQ(looper->unlocks, 1);
    EXPECT_EQ(looper->locksSeen, 2) << "called before the level is given up";
    looper->Unlock();
    EXPECT_EQ(looper->unlocks, 2);

    std::latch handled(1);
    looper->onMessage = [&](BMessage*) { handled.count_down(); };
    looper->Run();
    looper->PostMessage('tick');
    handled.wait();
    // The dispatch's own unlock comes right after the hook; wait for it through the lock.
    looper->Lock();
    EXPECT_EQ(looper->unlocks, 3);
    looper->Quit();
}

} // namespace

// The looper's thread locks again right after each dispatch; a thread waiting for the lock
// must get its turn after the dispatch under way, not after the whole queue has drained.
TEST(LooperLockTest, AWaitingThreadIsNotStarvedByABusyQueue) {
    Watchdog watchdog;
    constexpr int kQueued = 10'000;
    auto* looper = new TestLooper;
    std::latch entered(1), release(1);
    looper->onMessage = [&](BMessage* message) {
        if (message->what != 'gate')
            return;
        entered.count_down();
        release.wait();
    };
    looper->Run();
    looper->PostMessage('gate');
    entered.wait();
    for (int i = 0; i < kQueued; i++)
        looper->PostMessage('work');

    std::atomic<int32> leftWhenLocked{-1};
    std::thread locker([&] {
        looper->Lock();
        leftWhenLocked = looper->MessageQueue()->CountMessages();
        looper->Unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.count_down();
    locker.join();

    // The looper's thread may have taken the next message out before queueing for the lock.
    EXPECT_GE(leftWhenLocked, kQueued - 1);
    looper->Lock();
    looper->Quit();
}
