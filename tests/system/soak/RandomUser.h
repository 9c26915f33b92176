// SPDX-License-Identifier: MIT
#pragma once

// A user who does one thing at a time, chosen at random with fixed weights: mostly edits on
// the board and presses of Start/Stop, then the panel's other controls, the choosers and
// about boxes, the scroll bars, the wheel, the keyboard in both windows, patterns pasted, copied
// and dropped and the alerts they open, changes undone, redone and reset and the board cleared
// with Delete, and now and then a moment of just watching.
//
// Threads: the soak's driver thread; see Session.

#include "tests/system/soak/BoardGestures.h"
#include "tests/system/soak/DialogActions.h"
#include "tests/system/soak/FileActions.h"
#include "tests/system/soak/HistoryActions.h"
#include "tests/system/soak/PanelActions.h"
#include "tests/system/soak/PatternActions.h"
#include "tests/system/soak/ScrollActions.h"
#include "tests/system/soak/Session.h"

#include <functional>
#include <vector>

namespace soak {

class RandomUser {
public:
    RandomUser(Session& session, OutputLines& output);

    // One action, drawn from a stream of its own (Session::NextAction()).
    void Act();

    BoardGestures& Board() { return fBoard; }
    PanelActions& Panel() { return fPanel; }
    PatternActions& Patterns() { return fPatterns; }

private:
    struct Action {
        int weight;
        std::function<void()> act;
    };

    // Open choosers and about boxes stay a while, but they do not pile up.
    void OpenChooser();
    void OpenAbout();
    void Watch();

    Session& fSession;
    BoardGestures fBoard;
    PanelActions fPanel;
    DialogActions fDialogs;
    PatternActions fPatterns;
    ScrollActions fScroll;
    HistoryActions fHistory;
    FileActions fFiles;
    std::vector<Action> fActions;
    int fTotalWeight = 0;
};

} // namespace soak
