#pragma once

// The application's window class, for the board window and the controls window alike. Each
// spawns a compute thread of its own when constructed, born suspended; only the controls
// window receives Start and Stop, so only its thread ever runs. The destructor neither stops
// nor waits for the thread.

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
    void StartSimulation();
    void StopSimulation();
};
