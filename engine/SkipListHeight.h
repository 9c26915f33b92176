// SPDX-License-Identifier: MIT
#pragma once

// The height of a skip list's node, from a hash of its key and a salt of the process's own
// (engine/KeyedSkipList.h says why).

#include <bit>
#include <cstdint>

namespace engine {

// Random, drawn at the first call; the same for the rest of the process.
std::uint64_t drawSkipListSalt();
inline std::uint64_t skipListSalt() {
    static const std::uint64_t salt = drawSkipListSalt();
    return salt;
}

// The number of levels of a node with the given key, 1 to `maxHeight`: one in four nodes
// reaches each next level, whichever keys they have, as long as `salt` is not known to whoever
// chose them.
template <int maxHeight>
inline int skipListHeight(double key, std::uint64_t salt) {
    // -0.0 and 0.0 are one key: give them one hash.
    std::uint64_t bits = std::bit_cast<std::uint64_t>(key == 0.0 ? 0.0 : key) ^ salt;
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    bits *= 0xc4ceb9fe1a85ec53ULL;
    bits ^= bits >> 33;
    constexpr std::uint64_t kStop = std::uint64_t(1) << (2 * (maxHeight - 1));
    return 1 + std::countr_zero(bits | kStop) / 2;
}

} // namespace engine
