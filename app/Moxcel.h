// SPDX-License-Identifier: MIT
#pragma once

// The application object: it creates the shared semaphores, builds the board window and the
// controls window with all their views and controls, and carries the commands those call.
//
// Threads: the constructor, ReadyToRun and QuitRequested run on the main thread; display on
// the compute thread, and on the controls window's thread for a Space step; the panel's commands
// (the settings, the random fill, the clearing, the chooser, the about box) and the board window's
// key commands (Step, ChangeScale) on the controls window's thread; MoveInHistory there too, or
// on the board window's once the controls window is gone; Pat1 to Pat9 on a chooser's thread;
// PostToControls on any thread. Every method that changes the boards holds compute_sem for its
// whole length, and takes life_sem inside it the quitting-aware way.

#include "app/PatternTransfer.h"
#include "engine/HandOff.h"
#include "engine/World.h"
#include "platform/app/Application.h"
#include "platform/app/Messenger.h"
#include "platform/kernel/OS.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BButton;
class BCheckBox;
class BColorControl;
class BScrollView;
class BSlider;
class BStringView;
class BWindow;
class CView;
class LView;
class LWindow;
class PatternFiles;

class quindleApp : public BApplication, public HandOffReceiver {
public:
    // `filePath`: the FILE argument, read once both windows are shown; `showReadout`: --info.
    explicit quindleApp(std::optional<std::string> filePath = std::nullopt,
                        bool showReadout = false);
    ~quindleApp() override;

    bool QuitRequested() override;
    void ReadyToRun() override;
    void AboutRequested() override;

    // A hand-off: board becomes the board view's viewWorld, and its count of generations the
    // view's viewGeneration (engine/HandOff.h).
    void display(Board& board, std::uint64_t generation, LifeWait wait) override;

    void GiveBirth();
    void KillAll();
    void Pat1();
    void Pat2();
    void Pat3();
    void Pat4();
    void Pat5();
    void Pat6();
    void Pat7();
    void Pat8();
    void Pat9();
    void SpecBirth();

    void StartButtonOn(bool on);
    void SetSpeed();
    void SetFront();
    void SetBack();
    void SetZoom();
    void SetGrid();

    // The board window's keys (KeyCommands.cpp). PostToControls hands a command to the
    // controls window without waiting; once that window is gone it does nothing and fails.
    status_t PostToControls(uint32 command);
    status_t PostToControls(const BMessage& command);
    // The same towards the board window: Ctrl+O, Ctrl+S and Ctrl+Shift+S typed in the controls.
    void PostToBoard(uint32 command);
    // The speed keys: 1 to 9 put the speed slider there and apply it, whatever it showed; 0
    // runs at full speed and leaves the slider as it is. Neither starts a run.
    void SpeedKey(int32 digit);
    // One generation while the simulation is stopped, as the compute thread makes one: world
    // advances under compute_sem and becomes viewWorld under life_sem, both taken the
    // quitting-aware way; then the board is redrawn. Nothing while the simulation runs.
    void Step();
    // The board view's scale as kScaleCommand asks, through the path of the zoom slider's
    // changes: the slider shows it from 5 pixels a cell up, and stays at 5 below.
    void ChangeScale(const BMessage& change);

    // Undo, redo or Reset (kUndoCommand, kRedoCommand, kResetCommand; HistoryCommands.cpp): what
    // the history gives back replaces both boards under one hold of compute_sem, then the whole
    // view is redrawn. `running`, the compute thread of a run that goes on, is stopped first in
    // that same hold, as Stop stops it, and the button then reads "Start" again; -1 when nothing
    // runs. On the controls window's thread, or on the board window's once the controls window
    // is gone (when nothing can stop a run, so nothing may run).
    void MoveInHistory(uint32 command, thread_id running);
    // Whether the simulation runs. Written by StartButtonOn on the controls window's thread, read
    // there and, once that window is gone and nobody writes it any more, by the board window's.
    std::atomic<bool> simulationRuns{false};

    BColorControl* backColor;
    BColorControl* frontColor;
    LWindow* boardWindow;
    LView* lifeView;
    CView* controlView;
    BScrollView* scrollView;
    LWindow* controlsWindow;
    BSlider* zoomSlider;
    BSlider* speedSlider;
    BCheckBox* gridBox;
    BStringView* backString;
    BStringView* frontString;
    BButton* startButton;
    BButton* aboutButton;
    BButton* killButton;
    BButton* randomButton;
    BButton* specialButton;
    // Opening and saving pattern files; the board window's thread only.
    std::unique_ptr<PatternFiles> files;

    // The FILE argument. ReadyToRun starts reading it once both windows are shown, so that a
    // quit signal is answered however long it takes, and the board window places it when it
    // has been read.
    const std::optional<std::string> startFilePath;
    // The board window's thread only.
    PendingTransfer pendingTransfer;

private:
    void CreateSemaphores();
    void BuildWindows();
    void CreatePanelControls();
    void SetPanelValues();
    void SetPanelColors();
    void AddPanelControls();
    void AddHistoryShortcuts();
    // Ctrl+O, Ctrl+S and Ctrl+Shift+S in both windows.
    void AddFileShortcuts();
    // 0 to 9 as shortcuts of the window, whichever view has the focus.
    void AddSpeedKeys(BWindow* window);

    // Places pattern `number` (1 to 9) of the catalogue.
    void PlacePattern(int number);
    // Makes a change of how the board is drawn with the board window locked, and has the
    // board redrawn; does nothing once the board window is gone or quitting has begun.
    void ChangeBoardLook(const std::function<void()>& change);
    // The same for a change that may find nothing to change (it returns false): no redraw then.
    void ChangeBoardLookIfNeeded(const std::function<bool()>& change);

    // Reach the two windows safely from other threads: either may close at any moment.
    BMessenger boardMessenger;
    BMessenger controlsMessenger;
};

// The application object, as the windows, the views and the compute thread reach it (be_app,
// as the class it is).
quindleApp* theApp();
