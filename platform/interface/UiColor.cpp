// SPDX-License-Identifier: MIT
#include "platform/interface/InterfaceDefs.h"

// One quiet grey scheme: panels 216, text almost black, controls a lighter grey.
rgb_color ui_color(color_which which) {
    switch (which) {
    case B_PANEL_BACKGROUND_COLOR:
        return {216, 216, 216, 255};
    case B_PANEL_TEXT_COLOR:
        return {24, 24, 24, 255};
    case B_CONTROL_BACKGROUND_COLOR:
        return {240, 240, 240, 255};
    case B_CONTROL_BORDER_COLOR:
        return {120, 120, 120, 255};
    case B_CONTROL_HIGHLIGHT_COLOR:
        return {96, 112, 176, 255};
    case B_NAVIGATION_BASE_COLOR:
        return {64, 96, 192, 255};
    }
    return {216, 216, 216, 255};
}
