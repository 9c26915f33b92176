// SPDX-License-Identifier: MIT
#pragma once

// One line on standard error without waiting for it: for what the process says as it ends,
// when standard error may be a pipe that nobody reads, perhaps the same one as a standard
// output that is full already. Any thread; it allocates nothing.

#include <string_view>

namespace platform {

// Writes `line` and a newline in one call if standard error takes it at once; false, having
// written nothing, when it would have to wait (or cannot take it at all). At most 512 bytes of
// the line are written.
bool write_error_line_at_once(std::string_view line);

} // namespace platform
