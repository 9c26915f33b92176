// SPDX-License-Identifier: MIT
// Threads: birth suspended, ids, names, waiting for the end, suspension outside semaphores,
// snooze, bad ids.

#include "platform/kernel/Kernel.h"
#include "tests/platform/kernel/KernelTestSupport.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include <pthread.h>

namespace {

using ThreadTest = KernelTest;

TEST_F(ThreadTest, IsBornSuspendedAndRunsFromTheStartAtFirstResume) {
    std::atomic<int> runs{0};
    // The exit value is the number of runs, so a Join result of 1 shows that the body ran exactly
    // once.
    auto body = [&runs] { return ++runs; };
    const thread_id thread = SpawnBody(body);
    ASSERT_GT(thread, 0);
    thread_info info{};
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    // Nothing may run between the spawn and the first resume, so the counter is still 0 here.
    EXPECT_EQ(runs.load(), 0);
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), 1);
}

TEST_F(ThreadTest, SpawningFailsOnceTheAllowanceIsUsedUp) {
    platform::Kernel::Get().LimitSpawns(0);
    EXPECT_EQ(spawn_thread([](void*) -> int32 { return 0; }, "refused", B_NORMAL_PRIORITY, nullptr),
              B_NO_MORE_THREADS);
    // A limit of -1 lifts the allowance again. Without this the spawn below would be refused too.
    platform::Kernel::Get().LimitSpawns(-1);
    const thread_id thread =
        spawn_thread([](void*) -> int32 { return 7; }, "allowed", B_NORMAL_PRIORITY, nullptr);
    ASSERT_GT(thread, 0);
    // The thread was never resumed, so it is the wait that starts it.
    EXPECT_EQ(Join(thread), 7);
}

TEST_F(ThreadTest, TheAllowanceCanBeForThreadsOfOneNameOnly) {
    auto body = [](void*) -> int32 { return 5; };
    // With a name given, the allowance of 0 applies only to spawns under that name.
    platform::Kernel::Get().LimitSpawns(0, "refused");
    EXPECT_EQ(spawn_thread(body, "refused", B_NORMAL_PRIORITY, nullptr), B_NO_MORE_THREADS);
    // Spawned while the limit is still in force, which is what shows that other names are exempt.
    // The limit is lifted before the assertion, because a failing ASSERT leaves the test at once.
    const thread_id other = spawn_thread(body, "other", B_NORMAL_PRIORITY, nullptr);
    platform::Kernel::Get().LimitSpawns(-1);
    ASSERT_GT(other, 0);
    EXPECT_EQ(Join(other), 5);
}

TEST_F(ThreadTest, ResumingARunningThreadIsABadState) {
    const sem_id gate = create_sem(0, "gate");
    auto body = [gate] { return acquire_sem(gate); };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Reaches(thread, B_THREAD_WAITING));
    EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);
    // And no resume is banked: a later suspension still halts it.
    ASSERT_EQ(suspend_thread(thread), B_OK);
    // If the failed resume had been remembered, it would have cancelled the suspension, and the
    // waiter would take this unit and leave a count of 0. A count of 1 shows that the thread is
    // halted.
    ASSERT_EQ(release_sem(gate), B_OK);
    EXPECT_EQ(SemCount(gate), 1);
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), B_OK);
}

TEST_F(ThreadTest, WaitingGivesTheExitValueOnce) {
    auto body = [] { return 42; };
    const thread_id early = StartBody(body);
    // Ended before anyone waits: the value is still there.
    ASSERT_TRUE(Ends(early));
    EXPECT_EQ(Join(early), 42);
    // The first wait collects the value and uses up the id, so a second wait finds no such thread.
    EXPECT_EQ(Join(early), B_BAD_THREAD_ID);
    // Waiting for a thread never started starts it.
    const thread_id unstarted = SpawnBody(body);
    EXPECT_EQ(Join(unstarted), 42);
}

// The refused calls come before the wait on purpose: none of them may use up the exit value, which
// is still 7 at the end.
TEST_F(ThreadTest, EndedThreadAcceptsNoCallsButOneWait) {
    auto body = [] { return 7; };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Ends(thread));
    thread_info info{};
    EXPECT_EQ(suspend_thread(thread), B_BAD_THREAD_ID);
    EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_ID);
    EXPECT_EQ(get_thread_info(thread, &info), B_BAD_THREAD_ID);
    EXPECT_EQ(Join(thread), 7);
}

TEST_F(ThreadTest, KeepsOnlyTheLatestUnwaitedEndedThreads) {
    // Each thread returns its own id, so the last Join shows that the value belongs to the right
    // thread and not to a neighbour in the store.
    auto body = [] { return find_thread(nullptr); };
    std::vector<thread_id> threads;
    // Each thread has ended before the next one starts, so the order of ending is the order of the
    // vector. The front one is the oldest and has to be dropped by the time 70 have ended, while
    // the latest is still kept.
    for (int i = 0; i < 70; ++i) {
        threads.push_back(StartBody(body));
        ASSERT_TRUE(Ends(threads.back()));
    }
    EXPECT_EQ(Join(threads.front()), B_BAD_THREAD_ID);
    EXPECT_EQ(Join(threads.back()), threads.back());
}

TEST_F(ThreadTest, EveryThreadHasItsOwnId) {
    const thread_id mainId = find_thread(nullptr);
    EXPECT_GT(mainId, 0);
    EXPECT_EQ(find_thread(nullptr), mainId);

    thread_id plainId = 0;
    // A thread made by the standard library gets an id as well, at the latest when it asks for it.
    // The join comes before plainId is read, so the two threads do not race.
    std::thread([&plainId] { plainId = find_thread(nullptr); }).join();
    EXPECT_GT(plainId, 0);
    EXPECT_NE(plainId, mainId);

    auto body = [] { return find_thread(nullptr); };
    const thread_id spawned = StartBody(body);
    // The id seen from inside the thread is the one the spawner was given.
    EXPECT_EQ(Join(spawned), spawned);
}

TEST_F(ThreadTest, ThreadsThatAreNotSpawnedCannotBeWaitedFor) {
    const thread_id self = find_thread(nullptr);
    // The test's own thread was not spawned through the kernel, so there is no exit value to wait
    // for.
    EXPECT_EQ(wait_for_thread(self, nullptr), B_NOT_ALLOWED);
    // A spawned thread that waited for itself would never end, so the call must return an error
    // instead of blocking.
    auto body = [] { return wait_for_thread(find_thread(nullptr), nullptr); };
    const thread_id spawned = StartBody(body);
    EXPECT_EQ(Join(spawned), B_NOT_ALLOWED);
}

TEST_F(ThreadTest, KeepsItsNameAlsoForTheOs) {
    // The 40-character name is cut twice. The kernel keeps B_OS_NAME_LENGTH - 1 characters, which
    // leaves room for the closing null. Linux allows 16 bytes for a thread name with its null, so
    // 15 characters remain there. The short name fits both and stays whole.
    const struct {
        std::string name;
        std::string kept;
        std::string osName;
    } cases[] = {
        {"life work", "life work", "life work"},
        {std::string(40, 'n'), std::string(B_OS_NAME_LENGTH - 1, 'n'), std::string(15, 'n')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        char osName[64] = {};
        const sem_id go = create_sem(0, "go");
        // The thread reads its OS name before it waits on the semaphore. That wait keeps it alive
        // while the test looks it up, and osName is compared only after Join, when nobody writes
        // to it any more.
        auto body = [&osName, go] {
            pthread_getname_np(pthread_self(), osName, sizeof osName);
            return acquire_sem(go);
        };
        const thread_id thread = StartBody(body, each.name.c_str());
        ASSERT_TRUE(Reaches(thread, B_THREAD_WAITING));
        thread_info info{};
        ASSERT_EQ(get_thread_info(thread, &info), B_OK);
        EXPECT_EQ(info.name, each.kept);
        EXPECT_EQ(info.priority, B_NORMAL_PRIORITY);
        EXPECT_EQ(info.sem, go);
        // The lookup uses the full name. In the second case that is longer than the name kept, and
        // it must still find the thread.
        EXPECT_EQ(find_thread(each.name.c_str()), thread);
        ASSERT_EQ(release_sem(go), B_OK);
        EXPECT_EQ(Join(thread), B_OK);
        EXPECT_EQ(osName, each.osName);
        // Once the thread has been waited for, its name no longer leads to an id.
        EXPECT_EQ(find_thread(each.name.c_str()), B_NAME_NOT_FOUND);
    }
}

TEST_F(ThreadTest, BadIdsGiveBadThreadId) {
    thread_info info{};
    // An id of 0 must not be taken for the calling thread, and negative ids are refused down to
    // the smallest int32. The last value is positive and well formed, but no thread has it.
    for (const thread_id id : {0, -1, INT32_MIN, 1 << 30}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID);
        EXPECT_EQ(suspend_thread(id), B_BAD_THREAD_ID);
        EXPECT_EQ(wait_for_thread(id, nullptr), B_BAD_THREAD_ID);
        EXPECT_EQ(get_thread_info(id, &info), B_BAD_THREAD_ID);
    }
    EXPECT_EQ(spawn_thread(nullptr, "no function", B_NORMAL_PRIORITY, nullptr), B_BAD_VALUE);
    // The id is valid here, so the error can only come from the missing info pointer.
    EXPECT_EQ(get_thread_info(find_thread(nullptr), nullptr), B_BAD_VALUE);
}

TEST_F(ThreadTest, SuspendingANeverStartedThreadLeavesItToStart) {
    auto body = [] { return 3; };
    const thread_id thread = SpawnBody(body);
    // Suspensions are not counted on top of the suspended birth: after this call a single resume
    // is still enough to start the thread.
    EXPECT_EQ(suspend_thread(thread), B_OK);
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), 3);
}

TEST_F(ThreadTest, SuspendingItselfHaltsAtOnce) {
    std::atomic<bool> after{false};
    auto body = [&after] {
        // The call returns only after another thread has resumed this one, and then with B_OK,
        // which becomes the exit value.
        const status_t status = suspend_thread(find_thread(nullptr));
        after = true;
        return status;
    };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Reaches(thread, B_THREAD_SUSPENDED));
    EXPECT_FALSE(after.load());
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), B_OK);
    EXPECT_TRUE(after.load());
}

TEST_F(ThreadTest, SuspendAndResumeBeforeAKernelCallChangeNothing) {
    std::atomic<bool> inside{false};
    std::atomic<bool> go{false};
    const sem_id lock = create_sem(1, "lock");
    auto body = [&] {
        inside = true;
        inside.notify_one();
        go.wait(false); // its own code, no kernel call
        // Three kernel calls follow the gate: a snooze of no length, an acquire with a free unit
        // and a release. A suspension that outlived its resume would halt the thread at one of
        // them.
        snooze(0);
        const status_t status = acquire_sem(lock);
        release_sem(lock);
        return status;
    };
    const thread_id thread = StartBody(body);
    inside.wait(false);
    ASSERT_EQ(suspend_thread(thread), B_OK);
    // The resume comes while the suspension is still pending, since the thread is in its own code.
    // It has to cancel it and not fail because the thread has yet to halt.
    ASSERT_EQ(resume_thread(thread), B_OK);
    go = true;
    go.notify_one();
    EXPECT_TRUE(Ends(thread)) << "it halted at a kernel call";
    EXPECT_EQ(Join(thread), B_OK);
}

TEST_F(ThreadTest, SuspendedInSnoozeStaysHaltedAfterTheSleep) {
    std::atomic<bool> woke{false};
    constexpr bigtime_t sleep = 50'000; // long enough to be seen asleep
    // The body returns nothing, and Join still gives B_OK for it. The constant sleep is used only
    // by value, so the lambda needs no capture for it.
    auto body = [&woke] {
        snooze(sleep);
        woke = true;
    };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Reaches(thread, B_THREAD_ASLEEP));
    ASSERT_EQ(suspend_thread(thread), B_OK);
    // Long past the end of its sleep; the main thread is never suspended.
    snooze(5 * sleep);
    EXPECT_FALSE(woke.load());
    thread_info info{};
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    // The length reported is the whole 50'000 asked for, not what was left when the suspension
    // came.
    EXPECT_EQ(info.snooze_length, sleep) << "the pause it asked for";
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), B_OK);
    EXPECT_TRUE(woke.load());
}

TEST_F(ThreadTest, ResumedDuringSnoozeSleepsOnToItsEnd) {
    constexpr bigtime_t sleep = 50'000;
    auto body = [] {
        // The time is taken inside the thread, so delays in starting or joining it do not count as
        // sleep.
        const bigtime_t start = system_time();
        snooze(sleep);
        return static_cast<int32>(system_time() - start);
    };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Reaches(thread, B_THREAD_ASLEEP));
    ASSERT_EQ(suspend_thread(thread), B_OK);
    ASSERT_EQ(resume_thread(thread), B_OK);
    // Only the lower bound is checked: a resume must not cut the sleep short, but a busy machine
    // may wake the thread late.
    EXPECT_GE(Join(thread), sleep);
}

} // namespace
