// SPDX-License-Identifier: MIT
#pragma once

// Hands our clipboard's text to the desktop's clipboard manager as the program exits, as X
// desktops do: asks the manager (the holder of CLIPBOARD_MANAGER) to convert SAVE_TARGETS, with
// the targets to keep named in a property of our window; the manager then reads those targets
// from us like any reader (X11SelectionOwner serves it, in pieces for a long text) and answers
// SAVE_TARGETS once it holds them. Ends when the manager answers, when it lets
// DisplayClipboard::kHandOverStallBound pass without asking for anything, or after
// DisplayClipboard::kHandOverBound in all.
//
// Threads: the selection agent's thread only. `done` runs once, from Start(), Handle() or
// CheckDeadline(), and the hand-over is finished from then on.

#include "platform/server/DisplayClipboard.h"
#include "platform/server/sdl/x11/X11Atoms.h"

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

class X11ClipboardHandOver {
public:
    using Clock = std::chrono::steady_clock;
    using Done = std::function<void(ClipboardHandOver outcome)>;

    X11ClipboardHandOver(Display* display, const X11Atoms& atoms, Window window, Done done);

    // Asks the manager to keep the clipboard, at the time `serverTime` gives; finishes at once
    // when the clipboard is not ours or no manager runs, and then asks the server nothing more.
    void Start(bool clipboardIsOurs, const std::function<Time()>& serverTime);
    // Takes the manager's answer; true if the event was it.
    bool Handle(const XEvent& event);
    // The manager asked for something of ours (a target, the next piece of a long text).
    void Progressed(Clock::time_point now);
    void CheckDeadline(Clock::time_point now);
    std::optional<Clock::time_point> Deadline() const;
    bool Finished() const { return fFinished; }

private:
    void Finish(ClipboardHandOver outcome);

    Display* fDisplay;
    const X11Atoms& fAtoms;
    Window fWindow;
    Done fDone;
    bool fFinished = false;
    Clock::time_point fStalledAt;
    Clock::time_point fEndAt;
};

} // namespace platform
