// SPDX-License-Identifier: MIT
#pragma once

// The display server's name for a native window: positive while it is open, 0 for none.

#include "platform/support/SupportDefs.h"

namespace platform {

using NativeWindowId = int32;

} // namespace platform
