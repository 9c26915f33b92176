// SPDX-License-Identifier: MIT
#pragma once

// Checks of controls drawn on a screenshot that do not depend on their look: a frame whose
// edges are drawn and whose surroundings are not, and text inside it.

#include "platform/render/PixelBuffer.h"

#include <string>

namespace e2e {

// What is wrong with the control drawn at `frame` (screen pixels, edges included) on a
// `surrounding` background: an edge left in that colour, or a pixel just outside painted over;
// empty when nothing is.
std::string frameFaults(const platform::PixelBuffer& screen, platform::IntRect frame,
                        uint32 surrounding);

// How many pixels of the area are dark enough to be a label's text on a light face.
int darkPixels(const platform::PixelBuffer& screen, platform::IntRect area);

} // namespace e2e
