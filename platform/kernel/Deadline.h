// SPDX-License-Identifier: MIT
#pragma once

// Time-outs as points on the monotonic clock.

#include "platform/support/SupportDefs.h"

#include <chrono>
#include <optional>

namespace platform {

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>; // none: never

// The point that many microseconds from now (now for zero or less), or none when it lies
// beyond what the clock can hold.
inline Deadline deadline_after(bigtime_t microseconds) {
    const Clock::time_point now = Clock::now();
    if (microseconds <= 0)
        return now;
    using Micros = std::chrono::microseconds;
    const auto room = std::chrono::duration_cast<Micros>(Clock::time_point::max() - now);
    if (microseconds >= room.count())
        return std::nullopt;
    return now + Micros(microseconds);
}

inline bool has_passed(const Deadline& deadline) {
    return deadline && Clock::now() >= *deadline;
}

} // namespace platform
