#include "platform/server/X11Support.h"

#include "platform/interface/InterfaceDefs.h"
#include "platform/support/ProcessEnd.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

// Xlib ignores the result. Replacing its default handler is what matters, as that one prints the
// error and exits.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// Why Xlib gave up the connection. The errno it leaves says little, except when memory ran out.
const char* why_lost(int error) {
    return error == ENOMEM ? "out of memory" : "the connection to the X server broke";
}

// Any thread that uses a connection may get here; whichever comes first ends the process.
int end_on_lost_display(Display* display) {
    // Read before anything else, since building the message may allocate and change errno.
    const int error = errno;
    std::string message = "moxcel: lost the display";
    if (const char* name = display != nullptr ? DisplayString(display) : nullptr)
        message += std::string(" ") + name;
    message += std::string(": ") + why_lost(error);
    end_process_now(EXIT_FAILURE, message);
}

} // namespace

// Errors arrive some time after the request that caused them, often for a window that another
// client has just destroyed, so one handler serves the whole process.
void x11_survive_errors() {
    XSetErrorHandler(ignore_error);
}

void x11_end_on_lost_display() {
    XSetIOErrorHandler(end_on_lost_display);
}

// A window manager that follows the ICCCM owns the selection WM_S followed by the screen number,
// WM_S0 on screen 0. The question goes over a short-lived connection of its own, so none need be
// open yet; no display counts as no window manager.
bool x11_has_window_manager() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    Atom atom = XInternAtom(display, selection.c_str(), False);
    bool owned = XGetSelectionOwner(display, atom) != None;
    XCloseDisplay(display);
    return owned;
}

void x11_set_window_class(void* display, unsigned long window, const std::string& windowClass) {
    // XClassHint wants writable char pointers, hence the copies. They have to live until
    // XSetClassHint() returns.
    std::string name = windowClass;
    std::string className = windowClass;
    XClassHint hint;
    hint.res_name = name.data();
    hint.res_class = className.data();
    XSetClassHint(static_cast<Display*>(display), window, &hint);
}

// Mod1, usually Alt, becomes the command key. Other bits, such as Caps Lock and the buttons, are
// dropped: ShiftMask | LockMask gives B_SHIFT_KEY alone.
uint32 x11_modifiers(unsigned int state) {
    uint32 modifiers = 0;
    if (state & ShiftMask)
        modifiers |= B_SHIFT_KEY;
    if (state & ControlMask)
        modifiers |= B_CONTROL_KEY;
    if (state & Mod1Mask)
        modifiers |= B_COMMAND_KEY;
    return modifiers;
}

// X numbers the middle button 2 and the right one 3, so the tertiary button comes before the
// secondary here.
uint32 x11_button(unsigned int button) {
    switch (button) {
    case Button1:
        return B_PRIMARY_MOUSE_BUTTON;
    case Button2:
        return B_TERTIARY_MOUSE_BUTTON;
    case Button3:
        return B_SECONDARY_MOUSE_BUTTON;
    default:
        // The wheel's buttons (4 to 7) and any others are not buttons the platform knows.
        return 0;
    }
}

} // namespace platform
