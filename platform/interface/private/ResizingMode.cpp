// SPDX-License-Identifier: MIT
#include "platform/interface/private/ResizingMode.h"

namespace platform {

namespace {

enum : uint32 {
    kFollowTop = 1,
    kFollowLeft = 2,
    kFollowBottom = 3,
    kFollowRight = 4,
    kFollowCenter = 5,
};

// How far an edge moves when the parent's right (or bottom) edge moves by `grown`.
float shift(uint32 followed, uint32 farEdge, float grown) {
    if (followed == farEdge)
        return grown;
    if (followed == kFollowCenter)
        return grown / 2;
    return 0;
}

} // namespace

BRect follow_parent(BRect frame, uint32 resizingMode, float dw, float dh) {
    frame.top += shift((resizingMode >> 12) & 0xf, kFollowBottom, dh);
    frame.left += shift((resizingMode >> 8) & 0xf, kFollowRight, dw);
    frame.bottom += shift((resizingMode >> 4) & 0xf, kFollowBottom, dh);
    frame.right += shift(resizingMode & 0xf, kFollowRight, dw);
    return frame;
}

} // namespace platform
