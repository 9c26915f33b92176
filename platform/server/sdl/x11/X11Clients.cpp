// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11Clients.h"

// The one place that reads the connection's resource mask, which only Xlib's header for
// extensions shows; it also defines macros (min, max) that no other file should see.
#include <X11/Xlibint.h>

namespace platform {

XID x11_client_of(Display* display, Window window) {
    return window & ~display->resource_mask;
}

} // namespace platform
