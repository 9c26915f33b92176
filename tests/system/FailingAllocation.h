// SPDX-License-Identifier: MIT
#pragma once

// The scenario program's own global operator new, which fails where a scenario asks it to, as
// memory running out would: it then asks the new handler, as the standard one does. Real
// exhaustion cannot be had under the sanitizers, which keep memory of their own.

#include <cstddef>

namespace scenario {

// From now on every allocation of at least `bytes` fails.
void failAllocationsOf(std::size_t bytes);
// The allocation after `count` more, on whichever thread, fails, and every one after it.
void failAllocationsAfter(long count);

} // namespace scenario
