// The board window's keys, as commands of the controls window: the board window posts them and
// never touches the controls, which only the controls window's thread does.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "engine/Generation.h"
#include "engine/Quitting.h"
#include "engine/Semaphores.h"
#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "view/LView.h"

#include <algorithm>

uint32 boardKeyCommand(const char* bytes, int32 numBytes) {
    if (numBytes != 1)
        return 0;
    switch (bytes[0]) {
    case B_ENTER:
        return kStartStopKeyCommand;
    case B_SPACE:
        return kStepCommand;
    case '+':
    case '=':
        return kZoomInCommand;
    case '-':
        return kZoomOutCommand;
    default:
        return 0;
    }
}

void quindleApp::PostToControls(uint32 command) {
    controlsMessenger.SendMessage(command);
}

void quindleApp::Step() {
    // While the simulation runs, its own generations go on: a step adds none.
    const BMessage* next = startButton->Message();
    if (next != nullptr && next->what == kStopCommand)
        return;
    if (!acquireUnlessQuitting(compute_sem))
        return;
    nextGeneration(world);
    Board shown = world;
    // Taken like an edit's, never waiting for good as the compute thread's hand-off does.
    if (!boardGone && acquireUnlessQuitting(life_sem)) {
        lifeView->viewWorld.swap(shown);
        release_sem(life_sem);
    }
    RequestBoardRedraw();
    release_sem(compute_sem);
    // The board shown before goes with `shown`, outside both semaphores.
}

void quindleApp::ZoomBy(int32 steps) {
    int32 lowest = 0, highest = 0;
    zoomSlider->GetLimits(&lowest, &highest);
    const int32 value = std::clamp(zoomSlider->Value() + steps, lowest, highest);
    if (value == zoomSlider->Value())
        return;
    zoomSlider->SetValue(value);
    SetZoom();
}
