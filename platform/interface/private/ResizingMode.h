// SPDX-License-Identifier: MIT
#pragma once

// Where a view's frame goes when its parent changes size, by its resizing mode: a nibble per
// edge (top, left, bottom, right, from the high nibble down) naming the parent's edge that it
// follows (1 top, 2 left, 3 bottom, 4 right, 5 the centre; 0 stays, as left and top do).

#include "platform/values/Rect.h"

namespace platform {

// `frame` in the parent's coordinates; the parent grew by dw and dh (negative: shrank).
BRect follow_parent(BRect frame, uint32 resizingMode, float dw, float dh);

} // namespace platform
