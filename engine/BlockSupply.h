#pragma once

// Memory blocks for the boards' node arenas, shared by every thread behind one mutex, which is
// taken once per block. Blocks of the standard size that come back are kept, up to a bound, for
// the next taker: boards come and go every generation, and reuse memory that is already mapped.
// Any thread may call any function, also during static initialisation and destruction; the
// kept blocks are never freed, so a board destroyed after main still has somewhere to give its
// blocks back to.

#include <cstddef>

namespace engine {

class BlockSupply {
public:
    // The size of the blocks that are kept; smaller ones go straight back to the system.
    static constexpr std::size_t kStandardBytes = std::size_t(1) << 20;
    // How many standard blocks are kept at most.
    static constexpr std::size_t kKeptBlocks = 256;

    // `bytes` of memory aligned for any type.
    static void* Take(std::size_t bytes);
    static void Give(void* block, std::size_t bytes) noexcept;

    // Bytes in blocks taken and not given back, and bytes kept for the next takers.
    static std::size_t BytesOut();
    static std::size_t BytesKept();
};

} // namespace engine
