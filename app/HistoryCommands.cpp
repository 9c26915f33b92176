// SPDX-License-Identifier: MIT
// Undo, redo and Reset: what the board's history gives back, put into both boards.

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "view/BoardEdit.h"

void quindleApp::MoveInHistory(uint32 command, thread_id running) {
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
        if (restore)
            edit.Restore(*restore);
    }
    // Once quitting has begun the application may be deleted at any moment.
    if (running >= 0 && !quitting)
        StartButtonOn(false);
}
