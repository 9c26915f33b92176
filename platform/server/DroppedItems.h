// SPDX-License-Identifier: MIT
#pragma once

// What the user dropped on a window: files, by their paths, or text; and files that another
// machine holds, which cannot be read from here.

#include <string>
#include <vector>

namespace platform {

// A file named by a URI whose host is another machine ("file://HOST/path").
struct ElsewhereFile {
    std::string uri;
    std::string host;
};

struct DroppedItems {
    // Local files, in the order the source gave them.
    std::vector<std::string> paths;
    // Dropped text, in UTF-8, as it came; empty when files were dropped.
    std::string text;
    // Files of other machines, in the order the source gave them.
    std::vector<ElsewhereFile> elsewhere = {};
};

} // namespace platform
