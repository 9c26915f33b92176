// SPDX-License-Identifier: MIT
// The compute loop's Stop and Start: a spawned loop takes the guard, does one step and
// gives the guard back, then pauses; the controller stops it by suspending it while it holds
// the guard itself, and starts it by resuming it. Meanwhile an editor on a thread of its own
// (as a window's thread would be) takes the guard.

#include "tests/platform/kernel/KernelTestSupport.h"

#include <atomic>
#include <iostream>
#include <thread>

namespace {

// Everything but the atomics is guarded by `guard` alone: a grant to a halted loop would
// show up as a fault count, or to ThreadSanitizer as a race.
struct ComputeLoop {
    sem_id guard;
    bigtime_t pause;
    int64 steps = 0;
    bool stopped = false;
    bool quit = false;
    int64 stepsWhileStopped = 0;
    int64 countMismatches = 0;
    std::atomic<int64> published{0}; // steps, for the controller to wait on

    int64 Run() {
        int64 mine = 0; // on the thread's own stack: a restart from the top would reset it
        for (;;) {
            acquire_sem(guard);
            if (quit) {
                release_sem(guard);
                return mine;
            }
            if (stopped)
                ++stepsWhileStopped;
            if (steps != mine)
                ++countMismatches;
            steps = ++mine;
            published = mine;
            published.notify_all();
            release_sem(guard);
            snooze(pause);
        }
    }
};

// Takes the guard on request, while the loop is stopped, and checks that the count stands
// still.
class Editor {
public:
    explicit Editor(ComputeLoop& loop)
        : fLoop(loop), fRequest(create_sem(0, "edit request")), fDone(create_sem(0, "edited")),
          fThread([this] { Serve(); }) {}
    ~Editor() {
        fQuit = true;
        release_sem(fRequest);
        fThread.join();
        delete_sem(fRequest);
        delete_sem(fDone);
    }

    // True when the editor got the guard without waiting for the loop and saw `steps`.
    bool Edit(int64 steps) {
        fExpected = steps; // ordered before the editor's read by fRequest
        release_sem(fRequest);
        if (acquire_sem_etc(fDone, 1, B_RELATIVE_TIMEOUT, 2 * kPatience) != B_OK)
            return false;
        return fSucceeded;
    }

private:
    void Serve() {
        for (;;) {
            acquire_sem(fRequest);
            if (fQuit)
                return;
            fSucceeded = acquire_sem_etc(fLoop.guard, 1, B_RELATIVE_TIMEOUT, kPatience) == B_OK;
            if (fSucceeded) {
                fSucceeded = fLoop.steps == fExpected;
                release_sem(fLoop.guard);
            }
            release_sem(fDone);
        }
    }

    ComputeLoop& fLoop;
    sem_id fRequest;
    sem_id fDone;
    int64 fExpected = 0;
    bool fSucceeded = false;
    std::atomic<bool> fQuit{false};
    std::thread fThread;
};

struct StopStartCase {
    const char* name;
    bigtime_t pause;
};

void PrintTo(const StopStartCase& each, std::ostream* out) {
    *out << each.name;
}

class StopStartTest : public KernelTest, public testing::WithParamInterface<StopStartCase> {};

TEST_P(StopStartTest, NeverLosesRepeatsOrRunsAStepWhileStopped) {
    constexpr int kPairs = 1000;
    constexpr int kProgressEvery = 10; // every so often, let the loop run a step or more
    ComputeLoop loop{create_sem(1, "guard"), GetParam().pause};
    auto body = [&loop] { return static_cast<int32>(loop.Run()); };
    const thread_id thread = StartBody(body, "compute loop");
    Editor editor(loop);
    int haltedWaiting = 0, haltedElsewhere = 0, notYetHalted = 0;

    for (int pair = 0; pair < kPairs; ++pair) {
        // Stop.
        ASSERT_EQ(acquire_sem(loop.guard), B_OK);
        ASSERT_EQ(suspend_thread(thread), B_OK);
        loop.stopped = true;
        const int64 atStop = loop.steps;
        ASSERT_EQ(release_sem(loop.guard), B_OK);

        thread_info info{};
        ASSERT_EQ(get_thread_info(thread, &info), B_OK);
        if (info.state != B_THREAD_SUSPENDED)
            ++notYetHalted;
        else if (info.sem == loop.guard)
            ++haltedWaiting;
        else
            ++haltedElsewhere;

        ASSERT_TRUE(editor.Edit(atStop)) << "pair " << pair;

        // Start, after checking once more that nothing ran.
        ASSERT_EQ(acquire_sem(loop.guard), B_OK);
        EXPECT_EQ(loop.steps, atStop) << "pair " << pair;
        loop.stopped = false;
        ASSERT_EQ(release_sem(loop.guard), B_OK);
        ASSERT_EQ(resume_thread(thread), B_OK);

        if (pair % kProgressEvery == 0)
            loop.published.wait(atStop);
    }

    ASSERT_EQ(acquire_sem(loop.guard), B_OK);
    loop.quit = true;
    const int64 steps = loop.steps;
    EXPECT_EQ(loop.stepsWhileStopped, 0);
    EXPECT_EQ(loop.countMismatches, 0);
    ASSERT_EQ(release_sem(loop.guard), B_OK);
    EXPECT_EQ(Join(thread), static_cast<int32>(steps));
    EXPECT_GE(steps, kPairs / kProgressEvery);
    std::cout << GetParam().name << ": " << steps << " steps; stopped while queued for the guard "
              << haltedWaiting << ", elsewhere in a kernel call " << haltedElsewhere
              << ", before reaching one " << notYetHalted << "\n";
}

INSTANTIATE_TEST_SUITE_P(Pauses, StopStartTest,
                         testing::Values(StopStartCase{"NoPause", 0},
                                         StopStartCase{"ShortPause", 200}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
