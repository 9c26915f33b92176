// SPDX-License-Identifier: MIT
#pragma once

// One read of another X client's selection into a window of ours: asks for each target in
// turn until the owner converts one, and takes a long text in the pieces the owner sends
// (INCR). Only text is taken: an answer of another type is refused by its name (B_BAD_TYPE),
// and text that does not come in bytes as such (B_BAD_DATA). It fails when the owner lets
// DisplayClipboard::kAnswerBound pass without a word, when the whole read takes longer than
// DisplayClipboard::kReadBound (an owner that drips its pieces), or when the text grows beyond
// DisplayClipboard::kTextLimit. An owner whose read was given up may still write into the
// property it was given, so each read should have a window of its own.
//
// Threads: the selection agent's thread only. `done` runs once, from Handle(),
// CheckDeadline() or Cancel(), and the read is finished from then on.

#include "platform/server/DisplayClipboard.h"
#include "platform/server/sdl/x11/X11Atoms.h"

#include <algorithm>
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
    Clock::time_point Deadline() const { return std::min(fDeadline, fEndAt); }
    bool Finished() const { return fFinished; }
    // Gives the read up, answering B_CANCELED: a newer one takes its place.
    void Cancel();

private:
    struct Property {
        Atom type = None;
        int format = 0;
        std::string bytes;
    };

    void AskForNextTarget();
    void Converted(Atom property);
    void PieceArrived();
    // Takes the property off the window.
    bool TakeProperty(Property* property);
    // Fails the read unless the property holds text in bytes; true if it does.
    bool AcceptText(const Property& property);
    bool IsText(Atom type) const;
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
    // The type the text came as, which says how it is encoded.
    Atom fTextType = None;
    Time fTime;
    Done fDone;
    bool fFinished = false;
    bool fInPieces = false;
    bool fOverLimit = false;
    std::string fText;
    Clock::time_point fDeadline;
    Clock::time_point fEndAt;
};

// The UTF-8 of a text in ISO 8859-1, as the STRING target carries it.
std::string utf8_from_latin1(const std::string& text);

} // namespace platform
