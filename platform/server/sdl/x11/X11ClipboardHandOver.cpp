// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11ClipboardHandOver.h"

#include <algorithm>
#include <iterator>

#include <X11/Xatom.h>

namespace platform {

X11ClipboardHandOver::X11ClipboardHandOver(Display* display, const X11Atoms& atoms, Window window,
                                           Done done)
    : fDisplay(display), fAtoms(atoms), fWindow(window), fDone(std::move(done)) {}

void X11ClipboardHandOver::Start(bool clipboardIsOurs, const std::function<Time()>& serverTime) {
    if (!clipboardIsOurs) {
        Finish(ClipboardHandOver::NotOurs);
        return;
    }
    if (XGetSelectionOwner(fDisplay, fAtoms.clipboardManager) == None) {
        Finish(ClipboardHandOver::NoManager);
        return;
    }
    // UTF-8 loses nothing; STRING is there for the readers that ask for nothing else. A manager
    // answers TARGETS and the rest itself.
    const Atom kept[] = {fAtoms.utf8String, XA_STRING};
    XChangeProperty(fDisplay, fWindow, fAtoms.saveProperty, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kept), int(std::size(kept)));
    XConvertSelection(fDisplay, fAtoms.clipboardManager, fAtoms.saveTargets, fAtoms.saveProperty,
                      fWindow, serverTime());
    const Clock::time_point now = Clock::now();
    fStalledAt = now + DisplayClipboard::kHandOverStallBound;
    fEndAt = now + DisplayClipboard::kHandOverBound;
}

bool X11ClipboardHandOver::Handle(const XEvent& event) {
    if (fFinished || event.type != SelectionNotify)
        return false;
    const XSelectionEvent& notify = event.xselection;
    if (notify.requestor != fWindow || notify.selection != fAtoms.clipboardManager ||
        notify.target != fAtoms.saveTargets)
        return false;
    XDeleteProperty(fDisplay, fWindow, fAtoms.saveProperty);
    Finish(notify.property != None ? ClipboardHandOver::Kept : ClipboardHandOver::Refused);
    return true;
}

void X11ClipboardHandOver::Progressed(Clock::time_point now) {
    if (!fFinished)
        fStalledAt = now + DisplayClipboard::kHandOverStallBound;
}

void X11ClipboardHandOver::CheckDeadline(Clock::time_point now) {
    if (!fFinished && now >= *Deadline())
        Finish(ClipboardHandOver::TimedOut);
}

std::optional<X11ClipboardHandOver::Clock::time_point> X11ClipboardHandOver::Deadline() const {
    if (fFinished)
        return std::nullopt;
    return std::min(fStalledAt, fEndAt);
}

void X11ClipboardHandOver::Finish(ClipboardHandOver outcome) {
    fFinished = true;
    fDone(outcome);
}

} // namespace platform
