// SPDX-License-Identifier: MIT
#include "engine/LifeWork.h"

#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "engine/FullSpeed.h"
#include "engine/HandOff.h"
#include "engine/Pace.h"
#include "engine/World.h"
#include "platform/app/Application.h"

namespace {

// After quitting has begun the application may be deleted at any moment, so no generation
// starts: the thread waits where a hand-off would wait for good.
void parkIfQuitting() {
    while (quitting) {
        waitForLifeInHandOff();
        // Quitting has not taken life_sem yet: give it back and wait again.
        release_sem(life_sem);
        snooze(1000);
    }
}

// The application, which receives the hand-offs. Reached only with compute_sem held and
// quitting not begun: the application cannot be deleted before this thread lets go of
// compute_sem, while a thread resumed just before a quit may find it gone already.
HandOffReceiver& application() {
    return dynamic_cast<HandOffReceiver&>(*be_app);
}

} // namespace

int32 lifeWork(void*) {
    FullSpeedPace pace;
    acquire_sem(compute_sem);
    parkIfQuitting();
    // The board the view showed before goes when the first generation takes its place: that
    // generation follows the initial hand-off at once.
    Board shownBefore = handOff(world, worldGeneration, application(), LifeWait::ForGood);
    release_sem(compute_sem);

    for (;;) {
        BoardHistory::Dropped dropped;
        acquire_sem(compute_sem);
        parkIfQuitting();
        history.NoteGeneration(world, worldGeneration, dropped);
        const bool paused = !fullSpeed.load();
        if (paused) {
            shownBefore = makeGeneration(world, worldGeneration, application(), LifeWait::ForGood);
            worldAheadOfView = false;
        } else {
            shownBefore = makeFullSpeedGeneration(world, worldGeneration, application(), pace);
        }
        release_sem(compute_sem);
        // What the view showed before, and what the history let go of, go outside compute_sem,
        // so that no edit waits for them.
        shownBefore.clear();
        dropped = BoardHistory::Dropped();
        if (paused)
            snooze(bigtime_t(speed.load()));
    }
}
