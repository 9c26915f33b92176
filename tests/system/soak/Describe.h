// SPDX-License-Identifier: MIT
#pragma once

// Short words for the action log.

#include "platform/values/Point.h"

#include <string>

namespace soak {

inline std::string describe(BPoint point) {
    return "(" + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)) + ")";
}

// Names a single button's bit; a mix such as 3 falls through to "buttons".
inline const char* describeButtons(uint32_t buttons) {
    switch (buttons) {
    case 1:
        return "primary";
    case 2:
        return "secondary";
    case 4:
        return "tertiary";
    default:
        return "buttons";
    }
}

} // namespace soak
