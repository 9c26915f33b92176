// SPDX-License-Identifier: MIT
#pragma once

// The drop target of every window of ours (XDND, version 5). Each native window names the
// agent's window as its proxy (XdndProxy), so sources send their messages here, to the agent's
// own connection, and SDL never sees them: the drop point comes from the source's position
// messages, and the data is read with the agent's INCR-aware reads, off the display thread.
// Files come from a "text/uri-list": a file is local when its URI names no host, localhost or
// this machine's host name (gethostname(), with no resolver call, in any case of letters);
// another host's files are passed on as such, to be refused by name. A list with no file at all
// (links) is read again as text when the source offers text too.
//
// Threads: the selection agent's thread only; `deliver` runs there.

#include "platform/server/DroppedItems.h"
#include "platform/server/sdl/x11/X11Atoms.h"
#include "platform/server/sdl/x11/X11SelectionRead.h"
#include "platform/support/SupportDefs.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The files of a "text/uri-list" on a machine named `hostName`: the paths of its local "file:"
// URIs, decoded, and its "file:" URIs of other hosts; other URIs are left out.
struct UriListFiles {
    std::vector<std::string> paths;
    std::vector<ElsewhereFile> elsewhere;
};
UriListFiles files_of_uri_list(const std::string& list, const std::string& hostName);

class X11DropTarget {
public:
    // The window that got the drop, the point in screen coordinates, and what was dropped.
    using Deliver = std::function<void(unsigned long window, int32 x, int32 y, DroppedItems items)>;

    X11DropTarget(Display* display, const X11Atoms& atoms, Window proxy, Deliver deliver);

    // Takes the event if it is part of a drag over our windows; true if it did.
    bool Handle(const XEvent& event);
    // Gives up a drop whose data is still being read, telling its source (XdndFinished) that
    // it was not taken: a newer drag, or the program's exit, takes its place.
    void Abandon();
    void CheckDeadline(X11SelectionRead::Clock::time_point now);
    std::optional<X11SelectionRead::Clock::time_point> Deadline() const;

private:
    struct Drag {
        Window source = None;
        Window target = None;
        // What the source offers that we take, best first.
        std::vector<Atom> wanted;
        bool hasPoint = false;
        int32 x = 0;
        int32 y = 0;
    };

    void Entered(const XClientMessageEvent& message);
    void Moved(const XClientMessageEvent& message);
    void Dropped(const XClientMessageEvent& message);
    struct ReadResult {
        ClipboardReading reading;
        Atom target;
        Time time;
    };

    void Read(Atom target, Time time);
    // Goes on from a read that has just finished, once the read has returned.
    void TakeReadResult();
    void Finish(bool accepted);
    void Send(Window source, Atom type, long l1, long l2, long l3, long l4);
    std::vector<Atom> OfferedTypes(const XClientMessageEvent& enter);
    bool IsText(Atom type) const;

    Display* fDisplay;
    const X11Atoms& fAtoms;
    Window fProxy;
    Deliver fDeliver;
    // This machine's, read once: files of URIs that name it are local.
    const std::string fHostName;
    std::optional<Drag> fDrag;
    std::unique_ptr<X11SelectionRead> fRead;
    std::optional<ReadResult> fReadResult;
};

} // namespace platform
