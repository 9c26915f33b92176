// SPDX-License-Identifier: MIT
#include "engine/LifeWork.h"

#include "app/Moxcel.h"
#include "app/Settings.h"
#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "engine/Generation.h"
#include "engine/HandOff.h"
#include "engine/World.h"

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
    acquire_sem(compute_sem);
    parkIfQuitting();
    theApp()->display(takeForHandOff(world));
    release_sem(compute_sem);

    for (;;) {
        // What the history lets go of is freed once compute_sem is given back.
        BoardHistory::Dropped dropped;
        acquire_sem(compute_sem);
        parkIfQuitting();
        history.NoteGeneration(world, worldGeneration, dropped);
        nextGeneration(world);
        ++worldGeneration;
        theApp()->display(takeForHandOff(world));
        release_sem(compute_sem);
        snooze(bigtime_t(speed.load()));
    }
}
