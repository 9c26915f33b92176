// SPDX-License-Identifier: MIT
// Undo, redo and Reset: what the board's history gives back, put into both boards.

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "engine/FullSpeed.h"
#include "view/BoardEdit.h"

void quindleApp::MoveInHistory(uint32 command, thread_id running) {
    // Made before the edit, so that it goes after it, outside compute_sem.
    Board shownBefore;
    {
        // Only a restore redraws the view, then all of it.
        BoardEdit edit(lifeView, BoardEdit::Redraw::Nothing);
        if (!edit.Holds())
            return;
        // As Stop does it: while we hold compute_sem the thread is between two generations.
        if (running >= 0)
            suspend_thread(running);
        std::optional<BoardHistory::Restore> restore;
        switch (command) {
        case kUndoCommand:
            restore = history.Undo(world, worldGeneration, edit.Dropped());
            break;
        case kRedoCommand:
            restore = history.Redo(edit.Dropped());
            break;
        case kResetCommand:
            restore = history.Reset(world, worldGeneration, edit.Dropped());
            break;
        }
        if (restore) {
            edit.Restore(*restore);
            worldAheadOfView = false;
        } else if (running >= 0) {
            // Stopped at full speed with nothing to give back: the view gets the last
            // generation, as Stop gives it.
            shownBefore = handOffWhatIsNotShown(world, worldGeneration, *this);
        }
    }
    // Once quitting has begun the application may be deleted at any moment.
    if (running >= 0 && !quitting)
        StartButtonOn(false);
}
