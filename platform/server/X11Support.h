#pragma once

// The few things the display server asks of Xlib directly, beside SDL. Display thread only.

#include "platform/kernel/SupportDefs.h"

#include <string>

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

// Sets the window's class (WM_CLASS) to `windowClass`, as both its name and its class.
void x11_set_window_class(void* display, unsigned long window, const std::string& windowClass);

// The platform's modifier keys and mouse button from an X event's state and button.
uint32 x11_modifiers(unsigned int state);
uint32 x11_button(unsigned int button);

} // namespace platform
