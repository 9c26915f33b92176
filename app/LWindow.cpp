// SPDX-License-Identifier: MIT
#include "app/LWindow.h"

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "app/PatternFiles.h"
#include "app/PatternTransfer.h"
#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "engine/FullSpeed.h"
#include "engine/LifeWork.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Button.h"
#include "view/LView.h"

#include <atomic>
#include <cstdio>

namespace {

// Start and Stop then act on nothing while the button still toggles; saying so once keeps the
// failure from passing for a working start.
void reportSpawnFailure(thread_id result) {
    static std::atomic<bool> reported{false};
    if (result < 0 && !reported.exchange(true)) {
        std::fprintf(stderr, "moxcel: cannot spawn the compute thread \"life work\": %s\n",
                     status_description(result));
    }
}

} // namespace

LWindow::LWindow(BRect frame, const char* title, window_type type, uint32 flags)
    : BWindow(frame, title, type, flags, B_CURRENT_WORKSPACE),
      lifeThread(spawn_thread(lifeWork, "life work", B_NORMAL_PRIORITY, nullptr)) {
    reportSpawnFailure(lifeThread);
}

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
        theApp()->SetSpeed();
        break;
    case kZoomCommand:
        theApp()->SetZoom();
        break;
    case kGridCommand:
        theApp()->SetGrid();
        break;
    case kBackColorCommand:
        theApp()->SetBack();
        break;
    case kFrontColorCommand:
        theApp()->SetFront();
        break;
    case kRandomCommand:
        theApp()->GiveBirth();
        break;
    case kKillCommand:
        theApp()->KillAll();
        break;
    case kSpecialCommand:
        theApp()->SpecBirth();
        break;
    case kAboutCommand:
        theApp()->AboutRequested();
        break;
    case kSpeedKeyCommand:
        // Once quitting has begun the application may be deleted at any moment.
        if (!quitting)
            HandleSpeedKey(*message);
        break;
    case kStartStopKeyCommand:
    case kStepCommand:
        // Once quitting has begun the application may be deleted at any moment.
        if (!quitting)
            HandleBoardKey(message->what);
        break;
    case kUndoCommand:
    case kRedoCommand:
    case kResetCommand:
        if (!quitting)
            HandleHistoryKey(message->what);
        break;
    case kScaleCommand:
        if (!quitting)
            theApp()->ChangeScale(*message);
        break;
    case kRunStoppedCommand:
        // Once quitting has begun the application may be deleted at any moment.
        if (!quitting && this == theApp()->boardWindow)
            theApp()->lifeView->RunStopped();
        break;
    case kPasteCommand:
    case kPasteAnswerCommand:
    case kCopyCommand:
    case kPlaceStartFileCommand:
    case kDroppedFileCommand:
    case B_SIMPLE_DATA:
        if (!HandlePatternTransfer(message))
            BWindow::MessageReceived(message);
        break;
    case kOpenCommand:
    case kSaveCommand:
    case kSaveAsCommand:
    case kChooserAnswerCommand:
    case kOpenedFileCommand:
    case kSaveDoneCommand:
    case kReplaceAnswerCommand:
    case B_SAVE_REQUESTED:
    case B_REFS_RECEIVED:
    case B_CANCEL:
        HandlePatternFiles(message);
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

bool LWindow::HandlePatternTransfer(BMessage* message) {
    // Once quitting has begun the application may be deleted at any moment.
    if (quitting)
        return true;
    quindleApp* app = theApp();
    if (this != app->boardWindow)
        return false;
    LView* view = app->lifeView;
    switch (message->what) {
    case kPasteCommand:
        requestPaste(view, pasteTarget(view));
        break;
    case kPasteAnswerCommand:
        placePasteAnswer(view, *message);
        break;
    case kCopyCommand:
        copyBoard(view);
        break;
    case kPlaceStartFileCommand: {
        placeStartFile(view, *message);
        const PatternFile file = PatternFileReader::FileOf(*message);
        if (file.error.empty())
            app->files->StartFileRead(file.path);
        break;
    }
    case kDroppedFileCommand:
        placeDroppedFile(view, *message);
        break;
    case B_SIMPLE_DATA:
        // Dropped beside the board view (on a scroll bar): where the board's corner is.
        placeDrop(view, *message, topLeftVisibleCell(view));
        break;
    }
    return true;
}

void LWindow::HandlePatternFiles(BMessage* message) {
    // Once quitting has begun the application may be deleted at any moment.
    if (quitting)
        return;
    quindleApp* app = theApp();
    if (this != app->boardWindow) {
        if (message->what == kOpenCommand || message->what == kSaveCommand ||
            message->what == kSaveAsCommand)
            app->PostToBoard(message->what);
        return;
    }
    switch (message->what) {
    case kOpenCommand:
        app->files->Open();
        break;
    case kSaveCommand:
        app->files->Save();
        break;
    case kSaveAsCommand:
        app->files->SaveAs();
        break;
    default:
        app->files->HandleAnswer(message);
        break;
    }
}

void LWindow::HandleBoardKey(uint32 command) {
    switch (command) {
    case kStartStopKeyCommand:
        theApp()->startButton->Invoke();
        break;
    case kStepCommand:
        theApp()->Step();
        break;
    }
}

void LWindow::HandleHistoryKey(uint32 command) {
    quindleApp* app = theApp();
    if (this == app->boardWindow) {
        // Without the controls window nothing can stop a run: while one goes on, nothing.
        if (app->PostToControls(command) != B_OK && !app->simulationRuns)
            app->MoveInHistory(command, -1);
        return;
    }
    const bool runs = app->simulationRuns;
    // A run has dropped whatever could have been redone, as any new change does.
    if (runs && command == kRedoCommand)
        return;
    app->MoveInHistory(command, runs ? lifeThread : -1);
}

void LWindow::HandleSpeedKey(const BMessage& message) {
    quindleApp* app = theApp();
    // The board window's keys go to the controls window, which alone touches the slider.
    if (this == app->boardWindow)
        app->PostToControls(message);
    else
        app->SpeedKey(message.GetInt32("speed", 0));
}

void LWindow::StartSimulation() {
    resume_thread(lifeThread);
    theApp()->StartButtonOn(true);
}

void LWindow::StopSimulation() {
    // While we hold compute_sem the thread cannot be in a generation, so wherever it stops it
    // holds neither lock: in its pause, or in the line for compute_sem.
    if (!acquireUnlessQuitting(compute_sem))
        return;
    suspend_thread(lifeThread);
    // The next generation begins a new stretch of the history's run.
    history.EndRun();
    // At full speed the view may not have been given the last generations: it gets them now.
    Board shownBefore = handOffWhatIsNotShown(world, worldGeneration, *theApp());
    release_sem(compute_sem);
    theApp()->StartButtonOn(false);
}
