// SPDX-License-Identifier: MIT
#pragma once

// The user on the control panel: the Start/Stop button (also pressed several times in quick
// succession), the speed and zoom sliders clicked and dragged, the grid check box, both colour
// controls, the four other buttons, and the keyboard (Tab, Space, Enter, arrows); and the
// simulation's keys in the board window, which the panel carries out (Return, Space, +, =, -).
//
// Threads: the soak's driver thread; see Session.

#include "tests/system/soak/Session.h"

namespace soak {

class PanelActions {
public:
    explicit PanelActions(Session& session) : fSession(session) {}

    void StartStop();
    // Mostly to the fastest pace.
    void Speed();
    void Zoom();
    void Grid();
    void Colour();
    void RandomPattern();
    void KillAll();
    void SpecialPatterns();
    void About();
    void Keys();
    void SimulationKeys();

    // Presses Start/Stop until the button reads `running` ? "Stop" : "Start", settling after
    // each press; a failure if it does not come to read so.
    void BringSimulationTo(bool running);
    // The speed slider's right end: the fastest pace.
    void Fastest();

private:
    // A click in the button, fast or held a moment.
    void Press(const char* kind, const BRect& button);
    // A click at a random point of a slider or a colour control, or a drag across it that
    // may run past its ends.
    void ClickOrDrag(const char* kind, const BRect& control);

    Session& fSession;
};

} // namespace soak
