// SPDX-License-Identifier: MIT
#include "engine/BoardProtocol.h"

sem_id compute_sem = B_NO_INIT;
sem_id life_sem = B_NO_INIT;

std::atomic<bool> quitting{false};
std::atomic<bool> lifeHeldForQuit{false};
std::atomic<bool> computeWaitingForLife{false};
std::atomic<bool> boardGone{false};

namespace {

// How often a waiter looks at the quitting flag again; it sleeps in between.
constexpr bigtime_t kRecheckInterval = 5000;

// Both flags are needed, since the compute thread also waits for life_sem briefly in an ordinary
// hand-off.
bool computeParkedForGood() {
    return lifeHeldForQuit.load() && computeWaitingForLife.load();
}

} // namespace

bool acquireUnlessQuitting(sem_id sem) {
    while (!quitting.load()) {
        status_t status = acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, kRecheckInterval);
        if (status != B_TIMED_OUT)
            return status == B_OK;
    }
    return false;
}

bool acquireComputeUnlessParked() {
    while (!computeParkedForGood()) {
        status_t status = acquire_sem_etc(compute_sem, 1, B_RELATIVE_TIMEOUT, kRecheckInterval);
        if (status != B_TIMED_OUT)
            return status == B_OK;
    }
    return false;
}

void waitForLifeInHandOff() {
    computeWaitingForLife = true;
    acquire_sem(life_sem);
    computeWaitingForLife = false;
}

bool acquireLifeForHandOff(LifeWait wait) {
    if (wait == LifeWait::UnlessQuitting)
        return acquireUnlessQuitting(life_sem);
    waitForLifeInHandOff();
    return true;
}
