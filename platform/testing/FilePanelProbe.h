// SPDX-License-Identifier: MIT
#pragma once

// What a file panel's window lists, for the tests of the system, which may not reach the
// panel's machinery themselves.
//
// Threads: any thread; it locks the panel's window while it reads, and waits for that lock.

#include "platform/app/Messenger.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

struct FilePanelListing {
    // The entries shown, in order; folders with a '/' after their names.
    std::vector<std::string> entries;
    // The marked entry's name, or empty.
    std::string marked;
};

// Nothing when the window is gone or is no file panel.
std::optional<FilePanelListing> file_panel_listing(const BMessenger& window);

} // namespace platform::testing
