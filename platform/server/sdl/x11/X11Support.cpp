// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11Support.h"

#include "platform/server/DesktopClass.h"
#include "platform/support/ProcessEnd.h"
#include "platform/values/InputDefs.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

namespace platform {

namespace {

int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// Why Xlib gave up the connection. The errno it leaves says little, except when memory ran out.
const char* why_lost(int error) {
    return error == ENOMEM ? "out of memory" : "the connection to the X server broke";
}

// Any thread that uses a connection may get here; whichever comes first ends the process.
int end_on_lost_display(Display* display) {
    const int error = errno;
    std::string message = "moxcel: lost the display";
    if (const char* name = display != nullptr ? DisplayString(display) : nullptr)
        message += std::string(" ") + name;
    message += std::string(": ") + why_lost(error);
    end_process_now(EXIT_FAILURE, message);
}

// The major opcode of XInputExtension on the display the event came from; -1 without it.
int xi_opcode(Display* display) {
    static int opcode = [display] {
        int major = -1, firstEvent = 0, firstError = 0;
        if (!XQueryExtension(display, "XInputExtension", &major, &firstEvent, &firstError))
            return -1;
        return major;
    }();
    return opcode;
}

} // namespace

void x11_survive_errors() {
    XSetErrorHandler(ignore_error);
}

void x11_end_on_lost_display() {
    XSetIOErrorHandler(end_on_lost_display);
}

std::array<char, 32> x11_keys_down(void* display) {
    std::array<char, 32> keys{};
    XQueryKeymap(static_cast<Display*>(display), keys.data());
    return keys;
}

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

std::optional<std::string> x11_xft_dpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<std::string> dpi;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) &&
                value.addr != nullptr)
                dpi = std::string(value.addr);
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return dpi;
}

void x11_set_window_class(void* display, unsigned long window, const std::string& signature) {
    DesktopClass names = desktop_class(signature);
    XClassHint hint;
    hint.res_name = names.instance.data();
    hint.res_class = names.className.data();
    XSetClassHint(static_cast<Display*>(display), window, &hint);
}

void x11_keep_content_in_place(void* display, unsigned long window, int32 sizeStep) {
    auto* x = static_cast<Display*>(display);
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    long supplied = 0;
    if (!XGetWMNormalHints(x, window, hints, &supplied))
        hints->flags = 0;
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    if (sizeStep > 1) {
        // Whole steps from nothing: every size a user drags to is whole logical pixels.
        hints->flags |= PResizeInc | PBaseSize;
        hints->width_inc = hints->height_inc = sizeStep;
        hints->base_width = hints->base_height = 0;
    }
    XSetWMNormalHints(x, window, hints);
    XFree(hints);
}

void x11_set_window_icons(void* display, unsigned long window,
                          const std::vector<WindowIcon>& icons) {
    // Width, height, then the pixels, for each icon in turn; Xlib hands 32-bit items over as
    // longs.
    std::vector<unsigned long> items;
    for (const WindowIcon& icon : icons) {
        items.push_back(static_cast<unsigned long>(icon.width));
        items.push_back(static_cast<unsigned long>(icon.height));
        items.insert(items.end(), icon.pixels.begin(), icon.pixels.end());
    }
    auto* x = static_cast<Display*>(display);
    Atom property = XInternAtom(x, "_NET_WM_ICON", False);
    XChangeProperty(x, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), int(items.size()));
}

void x11_accept_drops(void* display, unsigned long window, unsigned long proxy) {
    auto* x = static_cast<Display*>(display);
    const long version = 5;
    XChangeProperty(x, window, XInternAtom(x, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    const long target = long(proxy);
    XChangeProperty(x, window, XInternAtom(x, "XdndProxy", False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&target), 1);
}

void x11_move_window(void* display, unsigned long window, int32 x, int32 y) {
    XMoveWindow(static_cast<Display*>(display), window, x, y);
    XFlush(static_cast<Display*>(display));
}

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

uint32 x11_button(unsigned int button) {
    switch (button) {
    case Button1:
        return B_PRIMARY_MOUSE_BUTTON;
    case Button2:
        return B_TERTIARY_MOUSE_BUTTON;
    case Button3:
        return B_SECONDARY_MOUSE_BUTTON;
    default:
        // The wheel's buttons (4 to 7) turn the wheel; the others are not the platform's.
        return 0;
    }
}

BPoint x11_wheel_notches(unsigned int button) {
    switch (button) {
    case 4:
        return BPoint(0, -1);
    case 5:
        return BPoint(0, 1);
    case 6:
        return BPoint(-1, 0);
    case 7:
        return BPoint(1, 0);
    default:
        return BPoint(0, 0);
    }
}

uint32 x11_buttons_held(unsigned int state) {
    uint32 buttons = 0;
    if (state & Button1Mask)
        buttons |= B_PRIMARY_MOUSE_BUTTON;
    if (state & Button2Mask)
        buttons |= B_TERTIARY_MOUSE_BUTTON;
    if (state & Button3Mask)
        buttons |= B_SECONDARY_MOUSE_BUTTON;
    return buttons;
}

bool x11_is_xi_motion(const XEvent& event) {
    const XGenericEventCookie& cookie = event.xcookie;
    return event.type == GenericEvent && cookie.evtype == XI_Motion &&
           cookie.extension == xi_opcode(cookie.display);
}

bool x11_read_xi_motion(const XEvent& event, X11PointerSample* sample) {
    if (!x11_is_xi_motion(event) || event.xcookie.data == nullptr)
        return false;
    const auto* motion = static_cast<const XIDeviceEvent*>(event.xcookie.data);
    sample->screenPoint = BPoint(float(motion->root_x), float(motion->root_y));
    sample->modifiers = x11_modifiers(unsigned(motion->mods.effective));
    return true;
}

X11Pointer x11_grab_pointer(void* display, unsigned long window) {
    auto* x = static_cast<Display*>(display);
    constexpr unsigned int kPointerEvents =
        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    XGrabPointer(x, window, False, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                 CurrentTime);
    Window root, child;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int state = 0;
    X11Pointer pointer;
    if (XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rootX, &rootY, &windowX, &windowY,
                      &state)) {
        pointer.screenPoint = BPoint(float(rootX), float(rootY));
        pointer.buttons = x11_buttons_held(state);
    }
    if (pointer.buttons == 0)
        XUngrabPointer(x, CurrentTime);
    XFlush(x);
    return pointer;
}

void x11_ungrab_pointer(void* display) {
    XUngrabPointer(static_cast<Display*>(display), CurrentTime);
    XFlush(static_cast<Display*>(display));
}

} // namespace platform
