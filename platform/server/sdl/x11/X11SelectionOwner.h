// SPDX-License-Identifier: MIT
#pragma once

// The clipboard while it holds our text: answers other X clients' requests for it, in one piece
// when it fits in a plain X request and otherwise in pieces (INCR), one each time the reader
// has taken the last. Several targets at once (MULTIPLE) too, as clipboard managers ask.
//
// What one client can make it hold is bounded, however many requests it sends: the text is
// converted once for each encoding (UTF-8 as it is, ISO 8859-1 for STRING) and shared by every
// transfer; a client (known by its windows' resource base) is served at most
// DisplayClipboard::kTransfersPerClient requests in pieces at a time, and its further requests are
// refused until one of them ends. During the hand-over at exit the clipboard manager's client has
// one more, so that a manager that reads us already cannot be shut out. A transfer whose reader
// takes no piece for DisplayClipboard::kAnswerBound is dropped.
//
// Threads: the selection agent's thread only.

#include "platform/server/sdl/x11/X11Atoms.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class X11SelectionOwner {
public:
    using Clock = std::chrono::steady_clock;

    X11SelectionOwner(Display* display, const X11Atoms& atoms, Window window);

    // Takes the clipboard, at the server's `time`, with this text; false if the server gave
    // it to another client after all.
    bool Own(std::string text, Time time);
    // The text while the clipboard is ours; null once another client has taken it.
    std::shared_ptr<const std::string> Text() const { return fText; }

    // Takes the event if it is about the clipboard or a transfer of it; true if it did.
    bool Handle(const XEvent& event);
    // Gives up transfers whose reader has stopped taking pieces.
    void DropStale(Clock::time_point now);
    // The hand-over at exit has begun: the manager's client may have one more transfer.
    void HandOverStarted() { fHandingOver = true; }
    // When the oldest transfer under way goes stale, if any is.
    std::optional<Clock::time_point> NextDeadline() const;

private:
    struct Transfer {
        Window requestor;
        // The client that asked, and the request it came in: one MULTIPLE request may send
        // several targets in pieces, and counts once.
        XID client;
        unsigned long request;
        Atom property;
        Atom type;
        std::shared_ptr<const std::string> data;
        size_t sent = 0;
        bool lastSent = false;
        Clock::time_point deadline;
    };

    void Answer(const XSelectionRequestEvent& request);
    // Whether the client has all the transfers it may have under way.
    bool AtItsLimit(XID client);
    // The text as STRING carries it, made once for every reader.
    std::shared_ptr<const std::string> Latin1();
    // Puts the answer to `target` into the requestor's property; false for a target we lack.
    bool Convert(const XSelectionRequestEvent& request, Atom property);
    // MULTIPLE: converts each (target, property) pair that the requestor's property lists, and
    // marks the pairs it could not convert with None there.
    bool ConvertEach(const XSelectionRequestEvent& request, Atom property);
    void SendText(const XSelectionRequestEvent& request, Atom property, Atom type,
                  std::shared_ptr<const std::string> data);
    void SendNextPiece(Transfer& transfer);
    void StopWatching(Window requestor);

    Display* fDisplay;
    const X11Atoms& fAtoms;
    Window fWindow;
    // The most bytes sent in one piece: what a plain X request holds, less room for its header.
    size_t fPieceSize;
    std::shared_ptr<const std::string> fText;
    std::shared_ptr<const std::string> fLatin1;
    Time fOwnedSince = CurrentTime;
    bool fHandingOver = false;
    // Counts the requests answered: the one being answered now.
    unsigned long fAnswering = 0;
    std::vector<Transfer> fTransfers;
};

} // namespace platform
