// SPDX-License-Identifier: MIT
#include "platform/server/DeviceScaleChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

bool is_set(const char* value) {
    return value != nullptr && *value != '\0';
}

// A whole number from 1 to the largest scale, written in decimal digits only.
std::optional<int32> whole_scale_of(const char* value) {
    const std::string text = value;
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int32 scale = std::stoi(text);
    if (scale < 1 || scale > B_LARGEST_DEVICE_SCALE)
        return std::nullopt;
    return scale;
}

} // namespace

DeviceScaleSources device_scale_sources_from_environment() {
    DeviceScaleSources sources;
    sources.moxcelScale = std::getenv("MOXCEL_SCALE");
    sources.gdkScale = std::getenv("GDK_SCALE");
    return sources;
}

std::optional<int32> device_scale_of_dpi(const std::string& dpi) {
    const char* start = dpi.c_str();
    char* end = nullptr;
    const double dots = std::strtod(start, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == start || end == nullptr || *end != '\0' || !std::isfinite(dots) || !(dots > 0))
        return std::nullopt;
    const double multiples = std::floor(dots / 96.0 + 0.5);
    return int32(std::clamp(multiples, 1.0, double(B_LARGEST_DEVICE_SCALE)));
}

DeviceScaleChoice choose_device_scale(const DeviceScaleSources& sources) {
    if (is_set(sources.moxcelScale)) {
        if (std::optional<int32> scale = whole_scale_of(sources.moxcelScale))
            return {*scale, ""};
        return {1, std::string("MOXCEL_SCALE must be a whole number from 1 to 4 (got '") +
                       sources.moxcelScale + "')"};
    }
    if (is_set(sources.gdkScale)) {
        if (std::optional<int32> scale = whole_scale_of(sources.gdkScale))
            return {*scale, ""};
    }
    if (sources.xftDpi) {
        if (std::optional<std::string> dpi = sources.xftDpi()) {
            if (std::optional<int32> scale = device_scale_of_dpi(*dpi))
                return {*scale, ""};
        }
    }
    return {1, ""};
}

} // namespace platform
