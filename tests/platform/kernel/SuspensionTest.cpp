// SPDX-License-Identifier: MIT
// Suspension at semaphore calls: where a suspended thread halts, and what it holds there.

#include "tests/platform/kernel/KernelTestSupport.h"

#include <atomic>

namespace {

using SuspensionTest = KernelTest;

// A thread that runs its own code until told to go on, so that it can be suspended before
// it reaches a kernel call.
class Gate {
public:
    // The arrival flag is set before the block, so AwaitArrival returns even if it is called late.
    // The block is a std::atomic wait and no kernel call, so a suspension asked for here is still
    // pending when the gate opens.
    void Arrive() {
        fArrived = true;
        fArrived.notify_one();
        fOpen.wait(false);
    }
    void AwaitArrival() { fArrived.wait(false); }
    void Open() {
        fOpen = true;
        fOpen.notify_one();
    }

private:
    // Neither flag is ever set back to false, so a Gate serves one arrival and one opening.
    std::atomic<bool> fArrived{false};
    std::atomic<bool> fOpen{false};
};

TEST_F(SuspensionTest, HaltedWaiterIsNotGrantedBeforeResumeAndIsRightAfter) {
    const sem_id sem = create_sem(0, "wanted");
    std::atomic<bool> granted{false};
    auto body = [&] {
        const status_t status = acquire_sem(sem);
        granted = true;
        return status;
    };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Reaches(thread, B_THREAD_WAITING));
    ASSERT_EQ(suspend_thread(thread), B_OK);
    thread_info info{};
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    // A halted waiter is still reported with the semaphore it was waiting for.
    EXPECT_EQ(info.sem, sem);

    // Units are handed out inside release_sem, so a grant would show in the count at once.
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(SemCount(sem), 1) << "granted while halted";
    EXPECT_FALSE(granted.load());

    ASSERT_EQ(resume_thread(thread), B_OK);
    // The count is read before Join, so the unit must be handed over inside resume_thread and not
    // at some later moment when the thread runs.
    EXPECT_EQ(SemCount(sem), 0) << "not granted on resume";
    EXPECT_EQ(Join(thread), B_OK);
    EXPECT_TRUE(granted.load());
}

TEST_F(SuspensionTest, TimeOutWhileHaltedTakesNothingAndReturnsAfterResume) {
    const sem_id sem = create_sem(0, "late");
    constexpr bigtime_t timeout = 50'000; // long enough to be seen waiting
    auto body = [sem] { return acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, timeout); };
    const thread_id thread = StartBody(body);
    ASSERT_TRUE(Reaches(thread, B_THREAD_WAITING));
    ASSERT_EQ(suspend_thread(thread), B_OK);
    snooze(5 * timeout); // long past its time-out
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(SemCount(sem), 1);
    thread_info info{};
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    ASSERT_EQ(resume_thread(thread), B_OK);
    // A unit is free at the resume, yet the wait had already run out, so the result is the
    // time-out and the count stays 1.
    EXPECT_EQ(Join(thread), B_TIMED_OUT);
    EXPECT_EQ(SemCount(sem), 1);
}

TEST_F(SuspensionTest, HaltsAtItsNextAcquireEvenWhenUnitsAreFree) {
    const sem_id sem = create_sem(1, "free");
    Gate gate;
    auto body = [&] {
        gate.Arrive();
        // With a time-out of 0 the call cannot wait for a unit, so a halt seen here comes from the
        // suspension alone.
        return acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0);
    };
    const thread_id thread = StartBody(body);
    gate.AwaitArrival();
    // The suspension has to come before Open, or the thread could pass the acquire first.
    ASSERT_EQ(suspend_thread(thread), B_OK);
    gate.Open();
    ASSERT_TRUE(Reaches(thread, B_THREAD_SUSPENDED));
    EXPECT_EQ(SemCount(sem), 1) << "took the unit while halted";
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), B_OK);
    EXPECT_EQ(SemCount(sem), 0);
}

TEST_F(SuspensionTest, ReleaseGivesTheUnitsBackBeforeHalting) {
    const sem_id sem = create_sem(1, "held");
    Gate gate;
    std::atomic<bool> after{false};
    auto body = [&] {
        // Takes the only unit, so the count is 0 until the release. A count of 1 during the halt
        // then proves that the release took effect.
        acquire_sem(sem);
        gate.Arrive();
        const status_t status = release_sem(sem);
        // Set only once release_sem has returned, so a false value during the halt places the
        // thread inside that call.
        after = true;
        return status;
    };
    const thread_id thread = StartBody(body);
    gate.AwaitArrival();
    ASSERT_EQ(suspend_thread(thread), B_OK);
    gate.Open();
    ASSERT_TRUE(Reaches(thread, B_THREAD_SUSPENDED));
    EXPECT_EQ(SemCount(sem), 1);
    EXPECT_FALSE(after.load());
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_EQ(Join(thread), B_OK);
    EXPECT_TRUE(after.load());
}

} // namespace
