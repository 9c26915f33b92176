// SPDX-License-Identifier: MIT
// Counting semaphores: units, waiting order, halted waiters, time-outs, deletion, bad ids.

#include "platform/kernel/Kernel.h"
#include "tests/platform/kernel/KernelTestSupport.h"

#include <climits>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

using SemaphoreTest = KernelTest;

// Waiters that each take `count` units of a semaphore, then note their name and report.
class Waiters {
public:
    // fServed starts empty and gains one unit for each waiter that has come back, so NextServed()
    // can block on it.
    explicit Waiters(sem_id sem) : fSem(sem), fServed(create_sem(0, "served")) {}
    ~Waiters() { delete_sem(fServed); }

    // Starts a waiter and returns once it is queued.
    thread_id Queue(char name, int32 count = 1) {
        fBodies.push_back(Body{this, name, count});
        const thread_id thread = StartBody(fBodies.back(), "waiter");
        // Waiting until the thread is blocked fixes the arrival order, as the next call cannot
        // overtake this one. It also means the units asked for must not be obtainable at once, or
        // the thread would never be seen waiting.
        EXPECT_TRUE(Reaches(thread, B_THREAD_WAITING));
        return thread;
    }
    // Waits for the next waiter to be served and gives its name.
    char NextServed() {
        // The time limit turns a lost wake-up into a failed comparison instead of a hang; '?' is
        // no waiter's name.
        if (acquire_sem_etc(fServed, 1, B_RELATIVE_TIMEOUT, kPatience) != B_OK)
            return '?';
        std::lock_guard lock(fLock);
        // The unit just taken was released after a name was added, so there is an entry at fTaken.
        return fOrder.at(fTaken++);
    }

private:
    // What a waiter's thread runs. The status it returns becomes the thread's exit value, which
    // Join() hands to the test.
    struct Body {
        Waiters* waiters;
        char name;
        int32 count;
        status_t operator()() const { return waiters->Take(name, count); }
    };
    status_t Take(char name, int32 count) {
        // With no flags there is no time limit, so only a grant, a deletion or an error ends this
        // wait.
        const status_t status = acquire_sem_etc(fSem, count, 0, 0);
        {
            // The name must be in fOrder before fServed is released, or NextServed() could wake
            // and find no entry. The lock is needed because several waiters may come back
            // together.
            std::lock_guard lock(fLock);
            fOrder.push_back(name);
        }
        release_sem(fServed);
        return status;
    }

    sem_id fSem;
    sem_id fServed;
    std::mutex fLock;
    std::vector<char> fOrder;
    size_t fTaken = 0;
    std::deque<Body> fBodies; // stays in place: each thread holds its body
};

TEST_F(SemaphoreTest, CountsUnitsTakenAndGiven) {
    const sem_id sem = create_sem(3, "units");
    ASSERT_GT(sem, 0);
    // Traced through: 3 - 2 leaves 1, and releasing 4 gives 5.
    EXPECT_EQ(acquire_sem_etc(sem, 2, 0, 0), B_OK);
    EXPECT_EQ(SemCount(sem), 1);
    EXPECT_EQ(release_sem_etc(sem, 4, B_DO_NOT_RESCHEDULE), B_OK);
    EXPECT_EQ(SemCount(sem), 5);
    // A poll that cannot be served takes nothing.
    EXPECT_EQ(acquire_sem_etc(sem, 6, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
    EXPECT_EQ(SemCount(sem), 5);
    EXPECT_EQ(acquire_sem_etc(sem, 5, B_RELATIVE_TIMEOUT, 0), B_OK);
    EXPECT_EQ(SemCount(sem), 0);
    EXPECT_NE(create_sem(0, "another"), sem);
}

TEST_F(SemaphoreTest, RejectsBadValues) {
    const sem_id sem = create_sem(1, "values");
    // Already at the largest count, so a single release would overflow it.
    const sem_id full = create_sem(INT32_MAX, "full");
    int32 count = 0;
    // The calls run in the order written while the array is being built; the loop afterwards only
    // compares their results.
    const struct {
        const char* call;
        status_t status;
    } cases[] = {
        {"create_sem(-1)", create_sem(-1, "negative")},
        {"acquire of 0 units", acquire_sem_etc(sem, 0, 0, 0)},
        {"acquire of -1 units", acquire_sem_etc(sem, -1, 0, 0)},
        {"acquire with an unknown flag", acquire_sem_etc(sem, 1, 0x100, 0)},
        {"release of 0 units", release_sem_etc(sem, 0, 0)},
        {"release with an unknown flag", release_sem_etc(sem, 1, 0x100)},
        {"release past INT32_MAX", release_sem(full)},
        {"get_sem_count into null", get_sem_count(sem, nullptr)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.status, B_BAD_VALUE) << each.call;
    // Refused calls must leave the counts alone: full stays at its maximum, and sem keeps its one
    // unit.
    EXPECT_EQ(get_sem_count(full, &count), B_OK);
    EXPECT_EQ(count, INT32_MAX);
    EXPECT_EQ(SemCount(sem), 1);
}

TEST_F(SemaphoreTest, CreationFailsOnceTheAllowanceIsUsedUp) {
    platform::Kernel::Get().LimitSemaphores(1);
    const sem_id first = create_sem(1, "allowed");
    EXPECT_GT(first, 0);
    EXPECT_EQ(create_sem(1, "refused"), B_NO_MORE_SEMS);
    // Lifts the limit, which is held by the kernel object and would otherwise still apply to later
    // tests.
    platform::Kernel::Get().LimitSemaphores(-1);
    // Ids keep growing, so an old id is not mistaken for a newer semaphore.
    EXPECT_GT(create_sem(1, "allowed again"), first);
}

TEST_F(SemaphoreTest, BadIdsGiveBadSemId) {
    const sem_id deleted = create_sem(1, "deleted");
    ASSERT_EQ(delete_sem(deleted), B_OK);
    int32 count = 0;
    // Zero, negative ids, a large one that was not handed out, and one that was valid until just
    // now must all be refused alike, by each call.
    for (const sem_id id : {0, -1, INT32_MIN, 1 << 30, deleted}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(acquire_sem(id), B_BAD_SEM_ID);
        EXPECT_EQ(acquire_sem_etc(id, 1, B_RELATIVE_TIMEOUT, 0), B_BAD_SEM_ID);
        EXPECT_EQ(release_sem(id), B_BAD_SEM_ID);
        EXPECT_EQ(release_sem_etc(id, 2, 0), B_BAD_SEM_ID);
        EXPECT_EQ(get_sem_count(id, &count), B_BAD_SEM_ID);
        EXPECT_EQ(delete_sem(id), B_BAD_SEM_ID);
    }
}

TEST_F(SemaphoreTest, TimedAcquireGivesUpAndLeavesTheQueue) {
    const sem_id sem = create_sem(0, "empty");
    // Times are in microseconds, so this is 20 ms.
    constexpr bigtime_t timeout = 20'000;
    const bigtime_t start = system_time();
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, timeout), B_TIMED_OUT);
    EXPECT_GE(system_time() - start, timeout);
    // A queued waiter would make the count negative, so zero shows that the queue is empty again.
    EXPECT_EQ(SemCount(sem), 0) << "the timed-out waiter is still counted as waiting";
    // A time-out of zero or less polls, and reports B_WOULD_BLOCK rather than B_TIMED_OUT.
    for (const bigtime_t poll : {bigtime_t{0}, bigtime_t{-5}})
        EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, poll), B_WOULD_BLOCK) << poll;
    // A released unit goes to the next taker, not to a waiter that gave up.
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_OK);
}

TEST_F(SemaphoreTest, ServesWaitersInArrivalOrder) {
    const sem_id sem = create_sem(0, "queue");
    Waiters waiters(sem);
    for (const char name : {'A', 'B', 'C'})
        waiters.Queue(name);
    // Below zero the count shows what is being waited for: nothing free and three waiters for one
    // unit each.
    EXPECT_EQ(SemCount(sem), -3);
    for (const char expected : {'A', 'B', 'C'}) {
        // One unit at a time, with the name read before the next release. Waiters served together
        // could note their names in either order.
        ASSERT_EQ(release_sem(sem), B_OK);
        EXPECT_EQ(waiters.NextServed(), expected);
    }
}

TEST_F(SemaphoreTest, LaterSmallRequestWaitsBehindEarlierLargeOne) {
    const sem_id sem = create_sem(1, "strict order");
    Waiters waiters(sem);
    const thread_id large = waiters.Queue('L', 2);
    const thread_id small = waiters.Queue('S', 1);
    // The free unit stays in the count: it is too little for L, and S may not take it while L is
    // ahead.
    EXPECT_EQ(SemCount(sem), 1) << "the small request overtook the large one";
    ASSERT_EQ(release_sem(sem), B_OK); // two free: the large request goes first
    EXPECT_EQ(waiters.NextServed(), 'L');
    // L took both units, so nothing is left for S until the next release.
    EXPECT_TRUE(Reaches(small, B_THREAD_WAITING));
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(waiters.NextServed(), 'S');
    EXPECT_EQ(Join(large), B_OK);
    EXPECT_EQ(Join(small), B_OK);
}

TEST_F(SemaphoreTest, ReleasingManyUnitsServesSeveralWaiters) {
    const sem_id sem = create_sem(0, "many");
    Waiters waiters(sem);
    const thread_id two = waiters.Queue('2', 2);
    const thread_id one = waiters.Queue('1', 1);
    // Exactly 2 + 1 units, so one release serves both and leaves zero. The threads are joined
    // rather than asked for their order, which is not fixed once both are awake.
    ASSERT_EQ(release_sem_etc(sem, 3, 0), B_OK);
    EXPECT_EQ(SemCount(sem), 0);
    EXPECT_EQ(Join(two), B_OK);
    EXPECT_EQ(Join(one), B_OK);
}

TEST_F(SemaphoreTest, WaiterGivingUpLetsTheOneBehindItThrough) {
    const sem_id sem = create_sem(1, "one free");
    // The 300 ms must outlast the queueing of S below, so that S really starts out behind this
    // request.
    auto large = [sem] { return acquire_sem_etc(sem, 2, B_RELATIVE_TIMEOUT, 300'000); };
    const thread_id impatient = StartBody(large, "impatient");
    ASSERT_TRUE(Reaches(impatient, B_THREAD_WAITING));
    Waiters waiters(sem);
    waiters.Queue('S');
    EXPECT_EQ(Join(impatient), B_TIMED_OUT);
    // Nothing was released in this test: S gets the unit that was free from the start, so the
    // time-out itself must have the queue looked at again.
    EXPECT_EQ(waiters.NextServed(), 'S');
}

TEST_F(SemaphoreTest, HaltedWaiterIsSkippedAndKeepsItsPlace) {
    const sem_id sem = create_sem(0, "skip");
    Waiters waiters(sem);
    const thread_id first = waiters.Queue('A');
    waiters.Queue('B');
    waiters.Queue('C');
    ASSERT_EQ(suspend_thread(first), B_OK);
    // A is first in the queue but suspended, so the unit goes to B, the next one able to run.
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(waiters.NextServed(), 'B');
    // Resumed with nothing free, A waits at the head again, ahead of C.
    ASSERT_EQ(resume_thread(first), B_OK);
    // A must be back in the queue before the release, or C could get the unit.
    ASSERT_TRUE(Reaches(first, B_THREAD_WAITING));
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(waiters.NextServed(), 'A');
    ASSERT_EQ(release_sem(sem), B_OK);
    EXPECT_EQ(waiters.NextServed(), 'C');
}

TEST_F(SemaphoreTest, DeletingSendsEveryWaiterAway) {
    const sem_id sem = create_sem(0, "doomed");
    auto forever = [sem] { return acquire_sem(sem); };
    // At 60 seconds the time-out is far beyond the test's run, so B_BAD_SEM_ID can only come from
    // the deletion.
    auto patient = [sem] { return acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 60'000'000); };
    const thread_id blocked = StartBody(forever, "blocked");
    const thread_id timed = StartBody(patient, "timed");
    const thread_id halted = StartBody(forever, "halted");
    // All three must be queued first; a thread arriving after the deletion would get the same
    // error without ever having waited.
    for (const thread_id thread : {blocked, timed, halted})
        ASSERT_TRUE(Reaches(thread, B_THREAD_WAITING));
    ASSERT_EQ(suspend_thread(halted), B_OK);

    ASSERT_EQ(delete_sem(sem), B_OK);
    EXPECT_EQ(Join(blocked), B_BAD_SEM_ID);
    EXPECT_EQ(Join(timed), B_BAD_SEM_ID);
    // The halted waiter learns of it only once resumed.
    thread_info info{};
    ASSERT_EQ(get_thread_info(halted, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    // Though still suspended, the thread is no longer tied to the deleted semaphore.
    EXPECT_EQ(info.sem, -1);
    ASSERT_EQ(resume_thread(halted), B_OK);
    EXPECT_EQ(Join(halted), B_BAD_SEM_ID);
}

} // namespace
