// SPDX-License-Identifier: MIT
// The board window's keys, as commands of the controls window: the board window posts them and
// never touches the controls, which only the controls window's thread does.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "engine/HandOff.h"
#include "engine/Pace.h"
#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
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

void quindleApp::SpeedKey(int32 digit) {
    if (digit == 0) {
        fullSpeed = true;
        return;
    }
    speedSlider->SetValue(digit);
    SetSpeed();
}

void quindleApp::Step() {
    // While the simulation runs, its own generations go on: a step adds none.
    const BMessage* next = startButton->Message();
    if (next != nullptr && next->what == kStopCommand)
        return;
    // Made before the edit, so that the board shown before goes after it, outside both
    // semaphores.
    Board shownBefore;
    // Holds compute_sem, taken the quitting-aware way; recorded as a step of the whole board,
    // not as an edit. The hand-off asks for the redraw.
    BoardEdit edit(lifeView, BoardEdit::Redraw::Nothing, BoardEdit::Lines::Gathered,
                   BoardEdit::Recording::Not);
    if (!edit.Holds())
        return;
    history.RecordStep(world, worldGeneration, edit.Dropped());
    // Never the compute thread's wait for good, which the quit takes for that thread parked.
    shownBefore = makeGeneration(world, worldGeneration, *this, LifeWait::UnlessQuitting);
}
