// SPDX-License-Identifier: MIT
#pragma once

// Heap bytes per board entry, as the C library's allocator counts them (mallinfo2: bytes in
// use, mapped blocks included). Call before anything else has used the board's node pool,
// since the pool never gives memory back.

#include <cstddef>

struct MemoryPerEntry {
    double engine;
    double reference;
    std::size_t entries;
};

MemoryPerEntry measureMemoryPerEntry(int entries);
