// SPDX-License-Identifier: MIT
#pragma once

// Which X client a window belongs to. Any thread, on a connection it uses.

#include <X11/Xlib.h>

namespace platform {

// The resource base of the client that made `window`: the server gives every client's ids a
// base of their own above a mask that is the same for all, so the bits above our own mask name
// the client.
XID x11_client_of(Display* display, Window window);

} // namespace platform
