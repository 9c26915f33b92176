// SPDX-License-Identifier: MIT
#pragma once

// The few things the display server asks of Xlib directly, beside SDL. Display thread only.

#include "platform/server/WindowIcon.h"
#include "platform/support/SupportDefs.h"
#include "platform/values/Point.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

union _XEvent;

namespace platform {

// Replaces Xlib's default error handler, which ends the process, with one that ignores the
// error: a window destroyed from outside makes later requests on it fail, and that is no fault.
void x11_survive_errors();

// Replaces Xlib's handler of a broken connection, which writes its own message and calls exit()
// while the window threads run on over objects that exit destroys, with one that writes
// "moxcel: lost the display <name>: ..." and ends the process at once with status 1.
void x11_end_on_lost_display();

// Whether a window manager runs on the default screen (it owns WM_S<screen>).
bool x11_has_window_manager();

// The keys that the X server holds down now, a bit a keycode (XQueryKeymap).
std::array<char, 32> x11_keys_down(void* display);

// The resource Xft.dpi as the X server's resource database (RESOURCE_MANAGER) holds it, read on
// a connection of its own; nothing when it is not there.
std::optional<std::string> x11_xft_dpi();

// Sets the window's class (WM_CLASS) to the one its application's signature gives
// (DesktopClass.h).
void x11_set_window_class(void* display, unsigned long window, const std::string& signature);

// Asks a window manager to keep the window's content where it is placed, with its frame
// around it, rather than moving the content by the title bar (static gravity), and to resize
// it only in steps of `sizeStep` pixels (the device scale, for a resizable window; 1 leaves the
// steps alone). Call it before the window is first mapped.
void x11_keep_content_in_place(void* display, unsigned long window, int32 sizeStep);
// Gives the window the icons (_NET_WM_ICON), for the desktop to show.
void x11_set_window_icons(void* display, unsigned long window,
                          const std::vector<WindowIcon>& icons);

// Makes the window a drop target (XDND) whose messages go to `proxy` (XdndProxy).
void x11_accept_drops(void* display, unsigned long window, unsigned long proxy);

// Moves the window's content to (x, y) on the screen. SDL's own move takes the window
// manager's frame off the position, which such a window would then be moved by twice.
void x11_move_window(void* display, unsigned long window, int32 x, int32 y);

// The platform's modifier keys and mouse button from an X event's state and button.
uint32 x11_modifiers(unsigned int state);
uint32 x11_button(unsigned int button);
// The wheel's notches of an X button (4 and 5 turn it up and down, 6 and 7 left and right),
// as NativeEvent::wheel holds them; none for other buttons.
BPoint x11_wheel_notches(unsigned int button);
// The platform's buttons held in an X event's or the pointer's state.
uint32 x11_buttons_held(unsigned int state);

// Whether the event is XInput2's pointer move, which X sends instead of a core MotionNotify to
// a window that asked for both, whenever no grab holds the pointer.
bool x11_is_xi_motion(const _XEvent& event);
struct X11PointerSample {
    BPoint screenPoint;
    uint32 modifiers = 0;
};
// Where an XInput2 move put the pointer, in screen coordinates: readable only while the
// event's data is still held (in an event watch, before SDL frees it). False for other events.
bool x11_read_xi_motion(const _XEvent& event, X11PointerSample* sample);

// The pointer as the X server has it now.
struct X11Pointer {
    BPoint screenPoint;
    uint32 buttons = 0;
};
// Grabs the pointer for `window`, so that every pointer event goes to it wherever the pointer
// is, and returns the pointer as the server has it once the grab is in place. With no button
// held any more, the grab is let go at once: only a release could end it.
X11Pointer x11_grab_pointer(void* display, unsigned long window);
void x11_ungrab_pointer(void* display);

} // namespace platform
