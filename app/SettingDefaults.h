// SPDX-License-Identifier: MIT
#pragma once

// The settings as the program starts with them: the settings' own globals and the control
// panel's first values both come from here.

#include "platform/support/SupportDefs.h"
#include "platform/values/GraphicsDefs.h"

struct SettingDefaults {
    // The speed slider's position, and the pause between generations it stands for.
    int32 speedPosition;
    int32 speed;
    // Pixels per cell, as the zoom slider shows it.
    int32 zoom;
    bool grid;
    // The board's background and its cells.
    rgb_color background;
    rgb_color foreground;
};

inline constexpr SettingDefaults kSettingDefaults = {
    .speedPosition = 5,
    .speed = 500000,
    .zoom = 15,
    .grid = true,
    .background = {170, 170, 170, 0},
    .foreground = {115, 120, 184, 0},
};
