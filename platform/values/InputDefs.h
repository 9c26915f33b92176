// SPDX-License-Identifier: MIT
#pragma once

// The codes that input carries, from the display server up to the views: mouse buttons,
// modifier keys and key codes.

#include "platform/support/SupportDefs.h"

enum : uint32 {
    B_PRIMARY_MOUSE_BUTTON = 1,
    B_SECONDARY_MOUSE_BUTTON = 2,
    B_TERTIARY_MOUSE_BUTTON = 4,
};

// Modifier keys, as carried by key and mouse messages.
enum : uint32 {
    B_SHIFT_KEY = 0x1,
    B_COMMAND_KEY = 0x2,
    B_CONTROL_KEY = 0x4,
    B_OPTION_KEY = 0x40,
};

// Key codes carried by B_KEY_DOWN as "byte"; printable keys carry their character.
enum : uint8 {
    B_HOME = 0x01,
    B_END = 0x04,
    B_BACKSPACE = 0x08,
    B_TAB = 0x09,
    B_ENTER = 0x0a,
    B_PAGE_UP = 0x0b,
    B_PAGE_DOWN = 0x0c,
    B_ESCAPE = 0x1b,
    B_SPACE = 0x20,
    B_LEFT_ARROW = 0x1c,
    B_RIGHT_ARROW = 0x1d,
    B_UP_ARROW = 0x1e,
    B_DOWN_ARROW = 0x1f,
    B_DELETE = 0x7f,
};
