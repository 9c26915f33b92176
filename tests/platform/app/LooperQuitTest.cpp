// SPDX-License-Identifier: MIT
#include "platform/app/AppDefs.h"
#include "platform/app/Messenger.h"
#include "platform/kernel/Kernel.h"
#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(LooperQuitTest, QuitOnItsOwnThreadDestroysItThereOnce) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    std::atomic<std::thread::id> looperThread;
    std::atomic<bool> hookFinished{false};
    looper->onMessage = [&](BMessage*) {
        looperThread = std::this_thread::get_id();
        looper->Quit();
        // The dispatch goes on to its end after Quit().
        EXPECT_EQ(looper->CurrentMessage()->what, uint32('quit'));
        hookFinished = true;
    };
    looper->Run();
    looper->PostMessage('quit');
    destruction.done.wait();
    EXPECT_TRUE(hookFinished);
    // The looper's own thread does the destroying, after the hook that called Quit() has returned.
    EXPECT_EQ(destruction.thread, looperThread.load());
    // Give a faulty loop the chance to run its destructor twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(destruction.count, 1);
}

TEST(LooperQuitTest, QuitRequestedDecides) {
    // Both answers of the hook are tried: false must leave the looper working, true must end it
    // without any call to Quit() from here.
    for (bool agrees : {false, true}) {
        Watchdog watchdog;
        Destruction destruction;
        auto* looper = new TestLooper(&destruction);
        std::atomic<int> asked{0};
        std::latch laterHandled(1);
        looper->onQuitRequested = [&] {
            asked++;
            return agrees;
        };
        looper->onMessage = [&](BMessage*) { laterHandled.count_down(); };
        looper->Run();
        BMessenger messenger(looper);
        messenger.SendMessage(B_QUIT_REQUESTED);
        if (agrees) {
            destruction.done.wait();
            EXPECT_EQ(messenger.SendMessage('late'), B_BAD_PORT_ID);
        } else {
            // This message is queued behind the refused request, so its being handled shows that
            // the loop went on.
            ASSERT_EQ(messenger.SendMessage('late'), B_OK);
            laterHandled.wait();
            EXPECT_EQ(destruction.count, 0) << "refused to quit, yet destroyed";
            looper->Lock();
            looper->Quit();
        }
        // Still one after the Quit() in the refusing case: Quit() itself does not ask the hook.
        EXPECT_EQ(asked, 1) << "agrees " << agrees;
        EXPECT_EQ(destruction.count, 1);
    }
}

TEST(LooperQuitTest, QuitFromAnotherThreadWaitsForTheDispatchAndDestroysOnce) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    std::latch entered(1), release(1);
    std::atomic<bool> dispatchDone{false};
    std::atomic<int> handled{0};
    looper->onMessage = [&](BMessage*) {
        // Only the first message blocks. A later one would just raise the count, which is how a
        // message wrongly dispatched after the quit would show.
        if (handled++ > 0)
            return;
        entered.count_down();
        release.wait();
        dispatchDone = true;
    };
    looper->Run();
    looper->PostMessage('busy');
    entered.wait();
    // Queued behind the dispatch: dropped, not handled, by the quit.
    for (int i = 0; i < 10; i++)
        looper->PostMessage('more');

    std::atomic<bool> quitReturned{false};
    std::atomic<bool> dispatchDoneAtReturn{false};
    // Starts at -1 so that a thread that never stored a count can't be taken for one that saw 0.
    std::atomic<int> destroyedAtReturn{-1};
    std::thread quitter([&] {
        looper->Lock();
        looper->Quit();
        // Taken on the quitting thread right after Quit() returns. Read later by the test, the
        // values could have become true in the meantime and would hide an early return.
        dispatchDoneAtReturn = dispatchDone.load();
        destroyedAtReturn = destruction.count.load();
        quitReturned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(quitReturned) << "Quit() returned during the dispatch";
    release.count_down();
    quitter.join();

    EXPECT_TRUE(dispatchDoneAtReturn);
    EXPECT_EQ(destroyedAtReturn, 1) << "Quit() returns once the object is gone";
    EXPECT_EQ(handled, 1) << "messages queued behind the quit were dispatched";
    EXPECT_EQ(destruction.count, 1);
}

TEST(LooperQuitTest, QuitFromAnotherThreadWakesAnIdleLooper) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    // No message is posted, so the looper's thread has nothing to do but wait for one, and the
    // quit has to wake it.
    looper->Run();
    std::thread quitter([&] {
        looper->Lock();
        EXPECT_EQ(looper->CountLocks(), 1);
        looper->Lock(); // the caller's nested levels all go
        looper->Quit();
    });
    quitter.join();
    EXPECT_EQ(destruction.count, 1);
    // A default id stands for no thread, so this only checks that the destructor recorded one.
    EXPECT_NE(destruction.thread, std::thread::id());
}

TEST(LooperQuitTest, ALooperThatNeverRanIsDestroyedAtOnce) {
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    // With no thread of its own to hand over to, Quit() destroys the looper before it returns, on
    // the caller's thread.
    looper->Lock();
    looper->Quit();
    EXPECT_EQ(destruction.count, 1);
    EXPECT_EQ(destruction.thread, std::this_thread::get_id());
}

TEST(LooperQuitTest, RunTwiceIsRefused) {
    auto* looper = new TestLooper;
    EXPECT_EQ(looper->Run(), B_OK);
    // The second call is refused without harm to the first: the looper is still running and ends
    // through Quit() as usual.
    EXPECT_EQ(looper->Run(), B_NOT_ALLOWED);
    looper->Lock();
    looper->Quit();
}

} // namespace

namespace {

// The kernel's test switch refuses a looper's thread as spawn_thread's: the looper then never
// ran, answers with the kernel's status, and goes through Quit() at once on the caller's thread.
// Other loopers of other names still start.
TEST(LooperStartTest, ARefusedThreadIsReportedAndTheLooperEndsThroughQuit) {
    Watchdog watchdog;
    // No spawn is allowed for this name. The limit stays in force while the other looper starts
    // below, which shows that it goes by the name.
    platform::Kernel::Get().LimitSpawns(0, "refused looper");
    Destruction refusedGone;
    auto* refused = new TestLooper(&refusedGone, "refused looper");
    EXPECT_EQ(refused->Run(), B_NO_MORE_THREADS);
    // Run() failing does not destroy the looper; the caller still has to end it.
    refused->Lock();
    refused->Quit();
    EXPECT_EQ(refusedGone.count, 1);
    EXPECT_EQ(refusedGone.thread, std::this_thread::get_id());

    Destruction otherGone;
    auto* other = new TestLooper(&otherGone, "other looper");
    EXPECT_EQ(other->Run(), B_OK);
    other->PostMessage(B_QUIT_REQUESTED);
    otherGone.done.wait();
    // The kernel object is shared by the whole process, so the limit is lifted again for the tests
    // that follow.
    platform::Kernel::Get().LimitSpawns(-1);
}

} // namespace
