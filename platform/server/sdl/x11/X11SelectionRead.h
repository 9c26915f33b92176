// SPDX-License-Identifier: MIT
#pragma once

// One read of another X client's selection into the agent's window: asks for each target in
// turn until the owner converts one, and takes a long text in the pieces the owner sends
// (INCR). It fails when the owner lets DisplayClipboard::kAnswerBound pass without a word, or
// when the text grows beyond DisplayClipboard::kTextLimit.
//
// Threads: the selection agent's thread only. `done` runs once, from Handle() or
// CheckDeadline(), and the read is finished from then on.

#include "platform/server/DisplayClipboard.h"
#include "platform/server/sdl/x11/X11Atoms.h"

#include <chrono>
#include <string>
#include <vector>

namespace platform {

class X11SelectionRead {
public:
    using Clock = std::chrono::steady_clock;
    using Done = std::function<void(ClipboardReading reading, Atom target)>;

    X11SelectionRead(Display* display, const X11Atoms& atoms, Window window, Atom selection,
                     Atom property, std::vector<Atom> targets, Time time, Done done);

    // Asks for the first target.
    void Start();
    // Takes the event if it belongs to this read; true if it did.
    bool Handle(const XEvent& event);
    // Fails the read once its deadline has passed.
    void CheckDeadline(Clock::time_point now);
    Clock::time_point Deadline() const { return fDeadline; }
    bool Finished() const { return fFinished; }

private:
    void AskForNextTarget();
    void Converted(Atom property);
    void PieceArrived();
    // Takes the property off the window: its type and, in *bytes, its contents.
    bool TakeProperty(Atom* type, std::string* bytes);
    bool Append(const std::string& bytes);
    void Succeed();
    void Fail(status_t status, std::string error);

    Display* fDisplay;
    const X11Atoms& fAtoms;
    Window fWindow;
    Atom fSelection;
    Atom fProperty;
    std::vector<Atom> fTargets;
    size_t fNextTarget = 0;
    Atom fTarget = 0;
    Time fTime;
    Done fDone;
    bool fFinished = false;
    bool fInPieces = false;
    bool fOverLimit = false;
    std::string fText;
    Clock::time_point fDeadline;
};

// The UTF-8 of a text in ISO 8859-1, as the STRING target carries it.
std::string utf8_from_latin1(const std::string& text);

} // namespace platform
