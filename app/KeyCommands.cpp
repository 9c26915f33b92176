// SPDX-License-Identifier: MIT
// The board window's keys, as commands of the controls window: the board window posts them and
// never touches the controls, which only the controls window's thread does.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "engine/Generation.h"
#include "platform/interface/Button.h"
#include "view/BoardEdit.h"

uint32 boardKeyCommand(const char* bytes, int32 numBytes) {
    if (numBytes != 1)
        return 0;
    switch (bytes[0]) {
    case B_ENTER:
        return kStartStopKeyCommand;
    case B_SPACE:
        return kStepCommand;
    default:
        return 0;
    }
}

status_t quindleApp::PostToControls(uint32 command) {
    return controlsMessenger.SendMessage(command);
}

status_t quindleApp::PostToControls(const BMessage& command) {
    return controlsMessenger.SendMessage(command);
}

void quindleApp::PostToBoard(uint32 command) {
    boardMessenger.SendMessage(command);
}

void quindleApp::Step() {
    // While the simulation runs, its own generations go on: a step adds none.
    const BMessage* next = startButton->Message();
    if (next != nullptr && next->what == kStopCommand)
        return;
    // Made before the edit, so that the board shown before, which it takes, goes after it and
    // outside both semaphores.
    Board shown;
    // An edit takes life_sem the quitting-aware way, never waiting for good as the compute
    // thread's hand-off does.
    // Recorded as a step of the whole board, not as an edit.
    BoardEdit edit(lifeView, BoardEdit::Redraw::WholeView, BoardEdit::Lines::Gathered,
                   BoardEdit::Recording::Not);
    if (!edit.Holds())
        return;
    history.RecordStep(world, worldGeneration, edit.Dropped());
    nextGeneration(world);
    ++worldGeneration;
    shown = world;
    edit.ReplaceViewWorld(shown, worldGeneration);
}
