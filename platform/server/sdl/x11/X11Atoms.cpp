// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11Atoms.h"

#include <array>
#include <iterator>

namespace platform {

X11Atoms::X11Atoms(Display* display) {
    // One round trip for all of them, in the order of the members.
    std::array names = {"CLIPBOARD",     "TARGETS",
                        "MULTIPLE",      "ATOM_PAIR",
                        "TIMESTAMP",     "INCR",
                        "UTF8_STRING",   "TEXT",
                        "text/plain",    "text/plain;charset=utf-8",
                        "text/uri-list", "CLIPBOARD_MANAGER",
                        "SAVE_TARGETS",  "MOXCEL_CLIPBOARD",
                        "MOXCEL_DROP",   "MOXCEL_TIME",
                        "MOXCEL_SAVE",   "XdndAware",
                        "XdndProxy",     "XdndEnter",
                        "XdndPosition",  "XdndStatus",
                        "XdndLeave",     "XdndDrop",
                        "XdndFinished",  "XdndSelection",
                        "XdndTypeList",  "XdndActionCopy"};
    std::array<Atom, std::size(names)> atoms{};
    XInternAtoms(display, const_cast<char**>(names.data()), int(names.size()), False, atoms.data());
    Atom* members[] = {
        &clipboard,     &targets,          &multiple,      &atomPair,          &timestamp,
        &incr,          &utf8String,       &text,          &textPlain,         &textPlainUtf8,
        &uriList,       &clipboardManager, &saveTargets,   &clipboardProperty, &dropProperty,
        &timeProperty,  &saveProperty,     &xdndAware,     &xdndProxy,         &xdndEnter,
        &xdndPosition,  &xdndStatus,       &xdndLeave,     &xdndDrop,          &xdndFinished,
        &xdndSelection, &xdndTypeList,     &xdndActionCopy};
    static_assert(std::size(members) == names.size());
    for (size_t i = 0; i < names.size(); ++i)
        *members[i] = atoms[i];
}

} // namespace platform
