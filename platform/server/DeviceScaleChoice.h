// SPDX-License-Identifier: MIT
#pragma once

// The device scale: how many screen pixels wide and high one of the program's pixels is on a
// high-density screen. It is chosen once, when the display server starts, from the first of
// these that is set: MOXCEL_SCALE (1 to 4; anything else is an error that ends the start),
// GDK_SCALE (1 to 4; anything else is passed over), the X resource Xft.dpi (rounded to the
// nearest multiple of 96, halves up, within 1 to 4), and otherwise 1.
//
// Plain functions of their arguments: they read no environment and call no X server.

#include "platform/support/SupportDefs.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

inline constexpr int32 B_LARGEST_DEVICE_SCALE = 4;

struct DeviceScaleSources {
    // The variables' values, null when unset; an empty value counts as unset.
    const char* moxcelScale = nullptr;
    const char* gdkScale = nullptr;
    // Xft.dpi as the X resources hold it, or nothing; asked only when the variables leave the
    // scale open, so that a set variable costs no trip to the X server.
    std::function<std::optional<std::string>()> xftDpi;
};

struct DeviceScaleChoice {
    int32 scale = 1;
    // Why the start must fail, in one line ("MOXCEL_SCALE must be ..."); empty when it may go on.
    std::string error;
};

// The variables from the process's environment, without the X resources.
DeviceScaleSources device_scale_sources_from_environment();

DeviceScaleChoice choose_device_scale(const DeviceScaleSources& sources);

// The scale a screen of that many dots per inch asks for; nothing for a value that is no
// positive number.
std::optional<int32> device_scale_of_dpi(const std::string& dpi);

} // namespace platform
