// SPDX-License-Identifier: MIT
// The settings behind the control panel, run on the controls window's thread.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/Settings.h"
#include "engine/BoardProtocol.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "view/LView.h"

namespace {

constexpr int32 kDefaultSpeed = 500000;

// A higher slider position means a shorter pause: 1 gives 0.9 s, 9 gives 0.1 s.
int32 pauseForSpeedPosition(int32 position) {
    if (position < 1 || position > 9)
        return kDefaultSpeed;
    return (10 - position) * 100000;
}

} // namespace

void quindleApp::StartButtonOn(bool on) {
    simulationRuns = on;
    startButton->SetLabel(on ? "Stop" : "Start");
    startButton->SetMessage(new BMessage(on ? kStopCommand : kStartCommand));
}

void quindleApp::SetSpeed() {
    speed = pauseForSpeedPosition(speedSlider->Value());
}

void quindleApp::SetZoom() {
    ChangeBoardLook([this] {
        const int32 previous = zoom.exchange(zoomSlider->Value());
        lifeView->FitScrollingToZoom(previous);
    });
}

void quindleApp::SetGrid() {
    ChangeBoardLook([this] { grid = gridBox->Value() != 0; });
}

void quindleApp::SetFront() {
    ChangeBoardLook([this] { lifeView->SetHighColor(frontColor->ValueAsColor()); });
}

void quindleApp::SetBack() {
    ChangeBoardLook([this] { lifeView->SetViewColor(backColor->ValueAsColor()); });
}

void quindleApp::ChangeBoardLook(const std::function<void()>& change) {
    // The wait for the lock may outlast a gesture that a quit ended, and the application with
    // it: what is needed after the wait is read before it, and a quit begun meanwhile ends it.
    BWindow* const board = boardWindow;
    LView* const view = lifeView;
    // The board window's lock keeps a drawing from seeing the change half made.
    if (!boardMessenger.LockTarget())
        return;
    if (quitting) {
        board->Unlock();
        return;
    }
    change();
    view->Invalidate();
    board->Unlock();
}
