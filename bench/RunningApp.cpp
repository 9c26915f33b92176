// SPDX-License-Identifier: MIT
#include "bench/RunningApp.h"

#include "engine/BoardProtocol.h"
#include "engine/HandOff.h"

#include <random>

#include <sys/resource.h>

namespace {

int32 sScale = 1;

} // namespace

void useScale(int32 scale) {
    sScale = scale;
}

RunningApp::RunningApp() : display(1024 * sScale, 768 * sScale, sScale) {
    platform::testing::HeadlessDisplay::WaitUntil(
        [this] { return display.Server().Windows().size() == 2; });
    display.Settle();
}

RunningApp& runningApp() {
    // Never deleted, because destroying a std::thread that is still joinable ends the process.
    static RunningApp* instance = new RunningApp;
    return *instance;
}

Board blinkers(int64 liveCells) {
    Board board;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(1, 2400);
    // Cells come three at a time, so 100 asked for gives 102. A place drawn twice adds nothing,
    // and above 3 x 2400 x 2400 = 17 280 000 cells the loop never ends.
    while (int64(board.size()) < liveCells) {
        const float x = float(place(random) * 4), y = float(place(random) * 4);
        for (float dx : {0.0f, 1.0f, 2.0f})
            board[LPoint(x + dx, y)].alive = true;
    }
    return board;
}

void setBoard(int64 liveCells) {
    setBoard(blinkers(liveCells));
}

void setBoard(const Board& start) {
    RunningApp& r = runningApp();
    acquire_sem(compute_sem);
    world = start;
    Board shownBefore = handOff(world, worldGeneration, *r.app, LifeWait::UnlessQuitting);
    release_sem(compute_sem);
    r.display.Settle();
}

void generationWithHandOff() {
    acquire_sem(compute_sem);
    Board shownBefore =
        makeGeneration(world, worldGeneration, *runningApp().app, LifeWait::UnlessQuitting);
    release_sem(compute_sem);
}

double peakResidentMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
