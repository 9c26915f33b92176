// SPDX-License-Identifier: MIT
#pragma once

// The about box's picture: the name drawn in live cells on a faint board, with a glider on
// either side, the version and the credits.

#include "platform/render/PixelBuffer.h"

namespace generate {

// 611 x 296 pixels. What matters lies in the top-left 566 x 295, which the window shows, and
// the lower right around (395..560, 265..285), where the window's button sits, is left plain.
platform::PixelBuffer MakeAboutPicture();

} // namespace generate
