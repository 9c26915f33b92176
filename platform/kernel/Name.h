// SPDX-License-Identifier: MIT
#pragma once

// Names of threads and semaphores: copied, cut to fit, always terminated.

#include <cstring>
#include <span>

namespace platform {

// Copies as much of `from` (nullptr: empty) as fits in `to` with its terminator.
inline void copy_name(std::span<char> to, const char* from) {
    size_t length = 0;
    if (from != nullptr) {
        length = ::strnlen(from, to.size() - 1);
        std::memcpy(to.data(), from, length);
    }
    to[length] = '\0';
}

} // namespace platform
