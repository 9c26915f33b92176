// SPDX-License-Identifier: MIT
#pragma once

// The atoms the selection agent speaks in, interned once on its own connection. The agent's
// thread only; they stay valid for the connection's life.

#include <X11/Xlib.h>

namespace platform {

struct X11Atoms {
    explicit X11Atoms(Display* display);

    // The selection and what can be asked of it.
    Atom clipboard;
    Atom targets;
    Atom multiple;
    Atom atomPair;
    Atom timestamp;
    Atom incr;
    Atom utf8String;
    Atom text;
    Atom textPlain;
    Atom textPlainUtf8;
    Atom uriList;
    // Handing the clipboard to the desktop's clipboard manager at exit.
    Atom clipboardManager;
    Atom saveTargets;
    // Where the agent takes what it asks for, and where it gets the server's time.
    Atom clipboardProperty;
    Atom dropProperty;
    Atom timeProperty;
    Atom saveProperty;
    // Drag and drop (XDND).
    Atom xdndAware;
    Atom xdndProxy;
    Atom xdndEnter;
    Atom xdndPosition;
    Atom xdndStatus;
    Atom xdndLeave;
    Atom xdndDrop;
    Atom xdndFinished;
    Atom xdndSelection;
    Atom xdndTypeList;
    Atom xdndActionCopy;
};

} // namespace platform
