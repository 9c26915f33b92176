#include "app/LWindow.h"

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "engine/LifeWork.h"
#include "engine/Quitting.h"
#include "engine/Semaphores.h"
#include "platform/interface/Button.h"

namespace {

quindleApp* application() {
    return static_cast<quindleApp*>(be_app);
}

} // namespace

LWindow::LWindow(BRect frame, const char* title, window_type type, uint32 flags)
    : BWindow(frame, title, type, flags, B_CURRENT_WORKSPACE),
      lifeThread(spawn_thread(lifeWork, "life work", B_NORMAL_PRIORITY, nullptr)) {}

LWindow::~LWindow() = default;

void LWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
    case kStartCommand:
        StartSimulation();
        break;
    case kStopCommand:
        StopSimulation();
        break;
    case kSpeedCommand:
        application()->SetSpeed();
        break;
    case kZoomCommand:
        application()->SetZoom();
        break;
    case kGridCommand:
        application()->SetGrid();
        break;
    case kBackColorCommand:
        application()->SetBack();
        break;
    case kFrontColorCommand:
        application()->SetFront();
        break;
    case kRandomCommand:
        application()->GiveBirth();
        break;
    case kKillCommand:
        application()->KillAll();
        break;
    case kSpecialCommand:
        application()->SpecBirth();
        break;
    case kAboutCommand:
        application()->AboutRequested();
        break;
    case kStartStopKeyCommand:
    case kStepCommand:
    case kZoomInCommand:
    case kZoomOutCommand:
        // Once quitting has begun the application may be deleted at any moment.
        if (!quitting)
            HandleBoardKey(message->what);
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

void LWindow::HandleBoardKey(uint32 command) {
    switch (command) {
    case kStartStopKeyCommand:
        application()->startButton->Invoke();
        break;
    case kStepCommand:
        application()->Step();
        break;
    case kZoomInCommand:
        application()->ZoomBy(1);
        break;
    case kZoomOutCommand:
        application()->ZoomBy(-1);
        break;
    }
}

void LWindow::StartSimulation() {
    resume_thread(lifeThread);
    application()->StartButtonOn(true);
}

void LWindow::StopSimulation() {
    // Suspended while we hold compute_sem, the thread halts outside a generation and its
    // hand-off: asleep, about to sleep, or waiting for compute_sem.
    if (!acquireUnlessQuitting(compute_sem))
        return;
    suspend_thread(lifeThread);
    release_sem(compute_sem);
    application()->StartButtonOn(false);
}
