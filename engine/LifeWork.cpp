// SPDX-License-Identifier: MIT
#include "engine/LifeWork.h"

#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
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

} // namespace

int32 lifeWork(void*) {
    // The application receives the hand-offs; it exists as long as this thread may run.
    HandOffReceiver& receiver = dynamic_cast<HandOffReceiver&>(*be_app);
    acquire_sem(compute_sem);
    parkIfQuitting();
    // The board the view showed before goes when the first generation takes its place: that
    // generation follows the initial hand-off at once.
    Board shownBefore = handOff(world, worldGeneration, receiver, LifeWait::ForGood);
    release_sem(compute_sem);

    for (;;) {
        BoardHistory::Dropped dropped;
        acquire_sem(compute_sem);
        parkIfQuitting();
        history.NoteGeneration(world, worldGeneration, dropped);
        shownBefore = makeGeneration(world, worldGeneration, receiver, LifeWait::ForGood);
        release_sem(compute_sem);
        // What the view showed before, and what the history let go of, go outside compute_sem,
        // so that no edit waits for them.
        shownBefore.clear();
        dropped = BoardHistory::Dropped();
        snooze(bigtime_t(speed.load()));
    }
}
