// SPDX-License-Identifier: MIT
#pragma once

// The interface kit's constants, with the values the application relies on. The codes that
// input carries (buttons, modifiers, keys) are the value floor's, included here.

#include "platform/support/SupportDefs.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/InputDefs.h"

enum window_type : uint32 {
    B_UNTYPED_WINDOW = 0,
    B_TITLED_WINDOW = 1,
    B_MODAL_WINDOW = 3,
    B_DOCUMENT_WINDOW = 11,
    B_BORDERED_WINDOW = 20,
    B_FLOATING_WINDOW = 21,
};

enum window_look : uint32 {
    B_TITLED_WINDOW_LOOK = 1,
    // No decorations from the desktop: only a thin frame that the platform draws itself.
    B_MODAL_WINDOW_LOOK = 3,
    B_DOCUMENT_WINDOW_LOOK = 11,
    B_BORDERED_WINDOW_LOOK = 20,
    B_NO_BORDER_WINDOW_LOOK = 19,
};

enum window_feel : uint32 {
    B_NORMAL_WINDOW_FEEL = 0,
};

enum : uint32 {
    B_NOT_MOVABLE = 0x00000001,
    B_NOT_RESIZABLE = 0x00000002,
    B_NOT_H_RESIZABLE = 0x00000004,
    B_NOT_V_RESIZABLE = 0x00000008,
    B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
    B_NOT_CLOSABLE = 0x00000020,
    B_NOT_ZOOMABLE = 0x00000040,
    B_NOT_MINIMIZABLE = 0x00004000,
    B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

inline constexpr uint32 B_CURRENT_WORKSPACE = 0;

// Resizing modes: a nibble per edge (top, left, bottom, right, from the high nibble down)
// saying which edge of the parent that edge of the view follows.
enum : uint32 {
    B_FOLLOW_NONE = 0,
    B_FOLLOW_LEFT = 0x0202,
    B_FOLLOW_RIGHT = 0x0404,
    B_FOLLOW_LEFT_RIGHT = 0x0204,
    B_FOLLOW_H_CENTER = 0x0505,
    B_FOLLOW_TOP = 0x1010,
    B_FOLLOW_BOTTOM = 0x3030,
    B_FOLLOW_TOP_BOTTOM = 0x1030,
    B_FOLLOW_V_CENTER = 0x5050,
    B_FOLLOW_ALL_SIDES = 0x1234,
    B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,
};

// View flags.
enum : uint32 {
    B_FULL_UPDATE_ON_RESIZE = 0x80000000,
    B_WILL_DRAW = 0x20000000,
    B_PULSE_NEEDED = 0x10000000,
    B_FRAME_EVENTS = 0x04000000,
    B_NAVIGABLE = 0x02000000,
};

enum alignment : int32 {
    B_ALIGN_LEFT = 0,
    B_ALIGN_RIGHT = 1,
    B_ALIGN_CENTER = 2,
};

enum border_style : int32 {
    B_PLAIN_BORDER = 0,
    B_FANCY_BORDER = 1,
    B_NO_BORDER = 2,
};

enum orientation : int32 {
    B_HORIZONTAL = 0,
    B_VERTICAL = 1,
};

// Options of BView::SetViewBitmap.
enum : uint32 {
    B_TILE_BITMAP_X = 0x1,
    B_TILE_BITMAP_Y = 0x2,
    B_TILE_BITMAP = 0x3,
};

enum color_which : int32 {
    B_PANEL_BACKGROUND_COLOR = 1,
    B_PANEL_TEXT_COLOR = 10,
    B_CONTROL_BACKGROUND_COLOR = 16,
    B_CONTROL_BORDER_COLOR = 17,
    B_CONTROL_HIGHLIGHT_COLOR = 18,
    B_NAVIGATION_BASE_COLOR = 4,
};

// The user interface's colours; the panel background is 216, 216, 216.
rgb_color ui_color(color_which which);
