// SPDX-License-Identifier: MIT
// A program whose main returns while spawned threads live on: one loops on a guarded step
// over a global board, one is blocked for good on a semaphore, one was never started.
// It exits with 0 only if no step was under way, or started, while the board was destroyed.
// Usage: kernel_exit_child busy|paced

#include "platform/kernel/OS.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kStepDuringDestruction = 3;
constexpr int kStepAfterDestruction = 4;
constexpr int kUsage = 2;

std::atomic<bool> gInStep{false};
std::atomic<int64> gSteps{0};

[[noreturn]] void Fail(const char* what, int status) {
    std::fprintf(stderr, "kernel_exit_child: %s\n", what);
    std::fflush(stderr);
    _exit(status);
}

class Board {
public:
    ~Board() {
        if (gInStep)
            Fail("the board was destroyed during a step", kStepDuringDestruction);
        const int64 steps = gSteps;
        snooze(20'000); // a loop left running would step on meanwhile
        if (gInStep || gSteps != steps)
            Fail("a step ran while the board was destroyed", kStepAfterDestruction);
    }

    // Long enough that a loop left running would most likely be inside it.
    void Step() {
        gInStep = true;
        for (int pass = 0; pass < 4; ++pass)
            for (uint64& cell : fCells)
                cell = cell * 6364136223846793005u + 1442695040888963407u;
        gInStep = false;
        ++gSteps;
    }

private:
    std::vector<uint64> fCells = std::vector<uint64>(1 << 16);
};

// Built before main, so destroyed after the kernel kit's exit handler has run.
Board world;

struct Setup {
    sem_id guard;
    sem_id started;
    bool paced;
};

// Trivially destructible, so they outlive every thread that uses them.
Setup gSetup;
sem_id gNever;

int32 LoopOnBoard(void* data) {
    const Setup& setup = *static_cast<Setup*>(data);
    for (;;) {
        acquire_sem(setup.guard);
        world.Step();
        release_sem(setup.guard);
        if (gSteps == 3)
            release_sem(setup.started);
        if (setup.paced)
            snooze(500);
    }
}

int32 WaitForever(void* data) {
    return acquire_sem(*static_cast<sem_id*>(data));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "busy") != 0 && std::strcmp(argv[1], "paced") != 0)) {
        std::fprintf(stderr, "usage: kernel_exit_child busy|paced\n");
        return kUsage;
    }
    gSetup = {create_sem(1, "board guard"), create_sem(0, "loop started"),
              std::strcmp(argv[1], "paced") == 0};
    gNever = create_sem(0, "never released");

    const thread_id loop = spawn_thread(LoopOnBoard, "board loop", B_NORMAL_PRIORITY, &gSetup);
    const thread_id blocked = spawn_thread(WaitForever, "blocked", B_NORMAL_PRIORITY, &gNever);
    spawn_thread(WaitForever, "never started", B_NORMAL_PRIORITY, &gNever);
    resume_thread(loop);
    resume_thread(blocked);
    acquire_sem(gSetup.started);
    return 0;
}
