// SPDX-License-Identifier: MIT
#pragma once

// The application's icons, decoded from its PNG resources "app_icon_16", "app_icon_32" and
// "app_icon_48" into plain pixels for the display server. Any thread; each call decodes them afresh.

#include "platform/server/WindowIcon.h"

#include <vector>

namespace platform {

// The icons that are there and decode, smallest first.
std::vector<WindowIcon> decode_application_icons();

} // namespace platform
