// SPDX-License-Identifier: MIT
#include "engine/SkipListHeight.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace engine {

std::uint64_t drawSkipListSalt() {
    try {
        std::random_device source;
        return (std::uint64_t(source()) << 32) ^ source();
    } catch (const std::exception&) {
        // No source of randomness: the clock and where this process was loaded are still
        // unknown outside it.
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::uint64_t(ticks) ^ reinterpret_cast<std::uintptr_t>(&drawSkipListSalt);
    }
}

} // namespace engine
