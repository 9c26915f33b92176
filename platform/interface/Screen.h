// SPDX-License-Identifier: MIT
#pragma once

// The screen, as the display server sees it. Any thread may make and use one.

#include "platform/support/SupportDefs.h"
#include "platform/values/Rect.h"

struct screen_id {
    int32 id;
    constexpr bool operator==(const screen_id&) const = default;
};

inline constexpr screen_id B_MAIN_SCREEN_ID = {0};

class BScreen {
public:
    explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);

    // The main screen exists once the display server runs; there is no other.
    bool IsValid() const { return fValid; }
    // The screen in pixels with both edges included: (0, 0, 1023, 767) for 1024 x 768;
    // invalid when the screen is. Logical pixels: the screen's own divided by the device
    // scale, so 2048 x 1536 at scale 2 is (0, 0, 1023, 767) too.
    BRect Frame() const;

private:
    bool fValid;
};
