// SPDX-License-Identifier: MIT
// The settings behind the control panel, run on the controls window's thread.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/Settings.h"
#include "engine/BoardFacts.h"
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
    if (simulationRuns.exchange(on) && !on)
        PostToBoard(kRunStoppedCommand);
    startButton->SetLabel(on ? "Stop" : "Start");
    startButton->SetMessage(new BMessage(on ? kStopCommand : kStartCommand));
}

void quindleApp::SetSpeed() {
    speed = pauseForSpeedPosition(speedSlider->Value());
    fullSpeed = false;
}

void quindleApp::SetZoom() {
    ChangeBoardLook([this] {
        zoom = zoomSlider->Value();
        lifeView->SetScale(pixelsPerCell(zoom), lifeView->TopLeftAnchor());
    });
}

void quindleApp::ChangeScale(const BMessage& change) {
    ChangeBoardLookIfNeeded([&] {
        const BoardScale current = lifeView->Scale();
        int32 steps = 0;
        const BoardScale asked =
            change.FindInt32("steps", &steps) == B_OK
                ? steppedBoardScale(current, steps)
                : kBoardScales[boardScaleIndex({change.GetInt32("pixels", current.pixels),
                                                change.GetInt32("cells", current.cells)})];
        // A step beyond either end changes nothing, as the slider at its limit does.
        if (steps != 0 && asked == current)
            return false;
        zoom = asked.AllowsGrid() ? asked.pixels : kSmallestZoom;
        zoomSlider->SetValue(zoom);
        const ScaleAnchor anchor = {change.GetPoint("anchor", B_ORIGIN),
                                    change.GetPoint("at", B_ORIGIN)};
        lifeView->SetScale(asked, anchor);
        return true;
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
    ChangeBoardLookIfNeeded([&] {
        change();
        return true;
    });
}

void quindleApp::ChangeBoardLookIfNeeded(const std::function<bool()>& change) {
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
    if (change())
        view->Invalidate();
    board->Unlock();
}
