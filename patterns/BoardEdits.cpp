// The cell-by-cell changes that every edit makes to both boards.

#include "app/Moxcel.h"
#include "engine/Quitting.h"
#include "engine/Semaphores.h"
#include "view/LView.h"

bool quindleApp::BirthInBothBoards(const LPoint& point) {
    world[point].makeAlive();
    if (boardGone)
        return true;
    if (!acquireUnlessQuitting(life_sem))
        return false;
    lifeView->viewWorld[point].makeAlive();
    release_sem(life_sem);
    return true;
}

bool quindleApp::EraseFromBothBoards(const LPoint& point) {
    world.erase(point);
    if (boardGone)
        return true;
    if (!acquireUnlessQuitting(life_sem))
        return false;
    lifeView->viewWorld.erase(point);
    release_sem(life_sem);
    return true;
}

void quindleApp::RequestBoardRedraw() {
    // Invalidate never waits for the board window's thread, which may itself be waiting for
    // compute_sem in a mouse gesture.
    if (!boardGone)
        lifeView->Invalidate();
}
