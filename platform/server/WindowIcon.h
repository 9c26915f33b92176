// SPDX-License-Identifier: MIT
#pragma once

// A picture the desktop shows for a window (in its title bar, task list, window switcher):
// plain pixels, so that the display server needs no image format.

#include "platform/support/SupportDefs.h"

#include <vector>

namespace platform {

struct WindowIcon {
    int32 width = 0;
    int32 height = 0;
    // Row by row from the top left, each pixel 0xAARRGGBB.
    std::vector<uint32> pixels;
};

} // namespace platform
