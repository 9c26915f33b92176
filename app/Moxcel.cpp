// SPDX-License-Identifier: MIT
#include "app/Moxcel.h"

#include "app/CView.h"
#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/PatternFiles.h"
#include "app/PatternTransfer.h"
#include "app/SettingDefaults.h"
#include "engine/BoardProtocol.h"
#include "engine/FullSpeed.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/ScrollView.h"
#include "view/BoardEdit.h"
#include "view/LView.h"

#include <cstdio>

namespace {

// Creates a lock; a failure is reported here and makes the application quit at once.
sem_id createLock(const char* name) {
    sem_id sem = create_sem(1, name);
    if (sem < 0) {
        std::fprintf(stderr, "moxcel: cannot create the semaphore \"%s\"\n", name);
        be_app->Quit();
    }
    return sem;
}

} // namespace

quindleApp* theApp() {
    return static_cast<quindleApp*>(be_app);
}

quindleApp::quindleApp(std::optional<std::string> filePath, bool showReadout)
    : BApplication("application/x-vnd.Moxcel"), startFilePath(std::move(filePath)) {
    CreateSemaphores();
    BuildWindows();
    CreatePanelControls();
    SetPanelValues();

    lifeView->ShowReadout(showReadout);
    lifeView->SetHighColor(kSettingDefaults.foreground);
    lifeView->SetViewColor(kSettingDefaults.background);
    controlView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetPanelColors();

    boardWindow->AddChild(scrollView);
    controlsWindow->AddChild(controlView);
    AddPanelControls();
    boardMessenger = BMessenger(boardWindow);
    controlsMessenger = BMessenger(controlsWindow);
    boardWindow->AddShortcut('v', B_CONTROL_KEY, new BMessage(kPasteCommand));
    boardWindow->AddShortcut('c', B_CONTROL_KEY, new BMessage(kCopyCommand));
    AddHistoryShortcuts();
    AddFileShortcuts();
    AddSpeedKeys(boardWindow);
    AddSpeedKeys(controlsWindow);
    files = std::make_unique<PatternFiles>(lifeView);
}

void quindleApp::AddSpeedKeys(BWindow* window) {
    for (int32 digit = 0; digit <= 9; ++digit) {
        BMessage* message = new BMessage(kSpeedKeyCommand);
        message->AddInt32("speed", digit);
        window->AddShortcut(uint32('0' + digit), 0, message);
    }
}

void quindleApp::AddHistoryShortcuts() {
    for (LWindow* window : {boardWindow, controlsWindow}) {
        window->AddShortcut('z', B_CONTROL_KEY, new BMessage(kUndoCommand));
        window->AddShortcut('z', B_CONTROL_KEY | B_SHIFT_KEY, new BMessage(kRedoCommand));
        window->AddShortcut('y', B_CONTROL_KEY, new BMessage(kRedoCommand));
        window->AddShortcut('r', B_CONTROL_KEY, new BMessage(kResetCommand));
    }
}

void quindleApp::AddFileShortcuts() {
    for (LWindow* window : {boardWindow, controlsWindow}) {
        window->AddShortcut('o', B_CONTROL_KEY, new BMessage(kOpenCommand));
        window->AddShortcut('s', B_CONTROL_KEY, new BMessage(kSaveCommand));
        window->AddShortcut('s', B_CONTROL_KEY | B_SHIFT_KEY, new BMessage(kSaveAsCommand));
    }
}

quindleApp::~quindleApp() = default;

void quindleApp::CreateSemaphores() {
    life_sem = createLock("moxcel block copy");
    compute_sem = createLock("moxcel computing");
}

void quindleApp::BuildWindows() {
    boardWindow = new LWindow(BRect(100, 100, 700, 700), "Moxcel", B_DOCUMENT_WINDOW,
                              B_QUIT_ON_WINDOW_CLOSE | B_WILL_ACCEPT_FIRST_CLICK);
    controlsWindow = new LWindow(BRect(750, 100, 950, 700), "Moxcel Controls", B_TITLED_WINDOW,
                                 B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_WILL_ACCEPT_FIRST_CLICK);
    lifeView = new LView(BRect(0, 0, 585, 585), "lifeView");
    scrollView = new BScrollView("scrollView", lifeView, B_FOLLOW_ALL_SIDES, B_WILL_DRAW, true,
                                 true, B_NO_BORDER);
    controlView = new CView(controlsWindow->Bounds(), "controlView");
}

void quindleApp::ReadyToRun() {
    controlsWindow->Show();
    boardWindow->Show();
    if (startFilePath)
        readStartFile(*startFilePath);
}

bool quindleApp::QuitRequested() {
    if (quitting.exchange(true))
        return true;
    // Never given back: a hand-off now waits for good, and the view shows nothing newer.
    acquire_sem(life_sem);
    lifeHeldForQuit = true;
    // Once no generation is under way the compute thread starts none, so the application may
    // be deleted: wait until it is outside one, or waits for good in its hand-off.
    if (acquireComputeUnlessParked())
        release_sem(compute_sem);
    return true;
}

void quindleApp::display(Board& board, std::uint64_t generation, LifeWait wait) {
    if (!acquireLifeForHandOff(wait))
        return;
    if (!boardGone) {
        lifeView->viewWorld.swap(board);
        lifeView->viewGeneration = generation;
        lifeView->handOffRate.Note(generation, system_time());
        // Until the view has drawn this board, full speed hands it no other.
        shownBoardDrawn = false;
    }
    release_sem(life_sem);
    redrawBoardView(lifeView);
    // The previous entries of viewWorld go with `board`, outside life_sem.
}
