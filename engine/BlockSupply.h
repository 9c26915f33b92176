// SPDX-License-Identifier: MIT
#pragma once

// Memory blocks for the boards' node arenas: all of one size, each aligned to its size, so that
// a node finds the block it lies in from its own address. Shared by every thread behind one
// mutex, taken once per block (or once for all the blocks of a board that is emptied). Blocks
// are cut from larger slabs and kept for the next taker when they come back; the supply never
// gives memory back to the system and is never destroyed, so a board destroyed after main
// still has somewhere to give its blocks back to.

#include <cstddef>

namespace engine {

class BlockSupply {
public:
    static constexpr std::size_t kBlockBytes = std::size_t(64) << 10;
    // Blocks are taken from the system this many bytes at a time.
    static constexpr std::size_t kSlabBytes = 64 * kBlockBytes;

    // A block, kBlockBytes long and aligned to kBlockBytes; its contents are undefined.
    static void* Take();
    // Gives back a block, or several linked through their first pointer-sized bytes (the last
    // one holding null).
    static void Give(void* blocks, std::size_t count) noexcept;

    // Bytes in blocks taken and not given back, and in all blocks made so far.
    static std::size_t BytesOut();
    static std::size_t BytesReserved();
};

} // namespace engine
