// SPDX-License-Identifier: MIT
#include "tests/e2e/ScreenCamera.h"

#include "platform/translation/Png.h"
#include "tests/support/XvfbDisplay.h"

#include <cstdio>

namespace e2e {

std::string ScreenCamera::PathOf(const std::string& label) {
    // The size is taken before the insertion, so the first label gets 1; a known label keeps its
    // number.
    auto [entry, added] = fNumbers.try_emplace(label, int(fNumbers.size()) + 1);
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", entry->second);
    return fFolder + "/" + number + label + ".png";
}

std::optional<platform::PixelBuffer> ScreenCamera::Take(const std::string& label) {
    const std::string path = PathOf(label);
    if (test_support::run_command("import -window root png:'" + path + "' 2>/dev/null").status != 0)
        return std::nullopt;
    return platform::read_png(path.c_str());
}

} // namespace e2e
