// SPDX-License-Identifier: MIT
#pragma once

// Colours, patterns and pixel formats.

#include "platform/support/SupportDefs.h"

struct rgb_color {
    uint8 red;
    uint8 green;
    uint8 blue;
    uint8 alpha;

    constexpr bool operator==(const rgb_color& other) const = default;
};

constexpr rgb_color make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255) {
    return {red, green, blue, alpha};
}

// A view colour that is never painted: the view's parent shows through.
inline constexpr rgb_color B_TRANSPARENT_COLOR = {255, 0, 255, 1};

// An 8 x 8 bit mask choosing, per pixel, the high colour (bit set) or the low colour.
struct pattern {
    uint8 data[8];
};

inline constexpr pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
inline constexpr pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

enum color_space : uint32 {
    B_NO_COLOR_SPACE = 0,
    B_RGB32 = 0x0008,  // 8 bits per channel, the fourth byte unused
    B_RGBA32 = 0x2008, // 8 bits per channel with alpha
};

// Only B_OP_COPY is used: colours are written as they are and their alpha byte is ignored.
enum drawing_mode : uint32 {
    B_OP_COPY = 0,
    B_OP_OVER = 1,
};
