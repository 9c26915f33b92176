// SPDX-License-Identifier: MIT
#pragma once

// The class of both of the application's windows. Building one spawns a compute thread that
// waits, suspended, for a Start; the panel sends Start and Stop to the controls window only, so
// the board window's thread stays put for good. A spawn that fails leaves its error in
// lifeThread and is said once on stderr for both windows together. The destructor leaves the
// thread alone.

#include "platform/interface/Window.h"
#include "platform/kernel/OS.h"

class LWindow : public BWindow {
public:
    LWindow(BRect frame, const char* title, window_type type, uint32 flags);
    ~LWindow() override;

    // Handles the control panel's commands on this window's thread.
    void MessageReceived(BMessage* message) override;

    thread_id lifeThread;

private:
    // The board window's keys, as the controls window's commands.
    void HandleBoardKey(uint32 command);
    // Undo, redo and Reset, typed in either window.
    void HandleHistoryKey(uint32 command);
    void HandleSpeedKey(const BMessage& message);
    // The board window's pastes, copies, drops and the FILE argument; false in the controls
    // window, which has none of them.
    bool HandlePatternTransfer(BMessage* message);
    // Opening and saving: the board window's own; the controls window passes the keys on.
    void HandlePatternFiles(BMessage* message);
    void StartSimulation();
    void StopSimulation();
};
