// SPDX-License-Identifier: MIT
#pragma once

// Where the application's icons come from. The icons are picture resources, which only the
// translation kit decodes, and that kit sits above this one; so the program's resources name
// the kit's decoder here when the program is loaded, and the application hands what it gives
// to the display server as it starts, before any window opens. Without a source the windows
// carry no icon.
//
// Threads: the source is set during static initialisation, before any thread but the first
// runs, and read by the application's constructor.

#include "platform/server/WindowIcon.h"

#include <vector>

namespace platform {

using ApplicationIconSource = std::vector<WindowIcon> (*)();

void set_application_icon_source(ApplicationIconSource source);
// The source set, or null.
ApplicationIconSource application_icon_source();

} // namespace platform
