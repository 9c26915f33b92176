// SPDX-License-Identifier: MIT
#pragma once

// The small pictures: the pattern chooser's row icon and the application's icons.

#include "platform/render/PixelBuffer.h"
#include "platform/values/GraphicsDefs.h"

namespace generate {

// 32 x 32: a 3 x 3 block of live cells with its middle one empty, on a grid, over `background`.
platform::PixelBuffer MakeChooserIcon(rgb_color background);

// `size` x `size` (16, 32, 48, 64, 128 or 256): a glider on a small framed board.
platform::PixelBuffer MakeAppIcon(int32 size);

} // namespace generate
