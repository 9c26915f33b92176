// SPDX-License-Identifier: MIT
#pragma once

// What the user dropped on a window: files, by their paths, or text.

#include <string>
#include <vector>

namespace platform {

struct DroppedItems {
    // Local files, in the order the source gave them.
    std::vector<std::string> paths;
    // Dropped text, in UTF-8, as it came; empty when files were dropped.
    std::string text;
};

} // namespace platform
