// SPDX-License-Identifier: MIT
#pragma once

// The user's mouse on the board: clicks of any button, fast or held a moment; drags with the
// primary button, fast or slow, also past the view's edges, some ending on the secondary
// button; both buttons held together.
//
// Threads: the soak's driver thread; see Session.

#include "tests/system/soak/Session.h"

namespace soak {

class BoardGestures {
public:
    explicit BoardGestures(Session& session) : fSession(session) {}

    void Click();
    void Drag();
    void BothButtons();
    // Presses the primary button on the board and moves a little, leaving it held; returns
    // where the pointer is, for the release.
    BPoint PressAndHold();

private:
    // A point of the board view, where a press reaches it.
    BPoint Inside();
    // A step of a drag from `from`: mostly near, sometimes far, up to well past the view.
    BPoint StepFrom(BPoint from);

    Session& fSession;
};

} // namespace soak
