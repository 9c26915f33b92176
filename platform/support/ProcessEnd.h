// SPDX-License-Identifier: MIT
#pragma once

// Ending the process at once, when it cannot go on (memory ran out, the display was lost or
// stopped answering, the user insisted): from any thread, while other threads still run.
//
// It writes `message` on standard error as one line (at most 512 bytes of it, waiting up to
// 0.2 s for an error output that is slow to take it), gives the diagnostic lines already queued
// for standard output a moment to leave, and ends with `status` through _exit: no static object
// is destroyed and no atexit handler runs, since other threads may still be using them. It
// allocates nothing. Only the first caller goes on; any other waits there for the end.

#include <string_view>

namespace platform {

[[noreturn]] void end_process_now(int status, std::string_view message);

} // namespace platform
