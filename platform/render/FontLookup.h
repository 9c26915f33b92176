// SPDX-License-Identifier: MIT
#pragma once

// Finding font files through fontconfig. Safe from any thread (lookups are serialised).

#include "platform/support/SupportDefs.h"

#include <optional>
#include <string>

namespace platform {

struct FontFile {
    std::string path;
    int32 index = 0; // the face within the file
    std::string family;
};

// The file fontconfig picks for a pattern such as "DejaVu Sans", "sans-serif" or
// "DejaVu Sans:bold". Fontconfig always picks something when any font is installed, so the
// caller checks the family; nullopt, with a one-line reason, only when nothing was found.
std::optional<FontFile> find_font_file(const char* pattern, std::string* reason);

} // namespace platform
