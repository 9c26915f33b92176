// SPDX-License-Identifier: MIT
#pragma once

// The memory of one board's nodes, in blocks of its own from the BlockSupply.
//
// - Nodes are carved one after another from the newest block, so nodes made in a row (a copy,
//   made in key order) sit side by side in memory.
// - A released node stays where it is, marked free in its block, and new nodes go into the
//   lowest free place of the oldest block that has one, before any fresh memory. A board
//   stepped in place releases and makes its nodes in key order, so the nodes that one step
//   makes follow one another in memory as in the board, and the board stays a few such runs
//   side by side instead of growing scattered. (Putting a node next to its neighbour in the
//   order instead was tried: runs break up, and boards grow scattered within a few steps.)
// - Every block goes back to the supply at once when the board is emptied or destroyed,
//   without a visit to its nodes.
//
// Sizes are counted in granules of 16 bytes, which is also the nodes' alignment. The common
// sizes (the nodes of one to four levels) are marked in bitmaps; the rare larger ones wait in a
// list per block. An arena belongs to its board and is not synchronised: whoever may change the
// board may use its arena. Only the BlockSupply behind it is shared.

#include "engine/BlockSupply.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class NodeArena {
public:
    static constexpr std::size_t kGranuleBytes = 16;
    // Enough for a skip list node of 16 levels.
    static constexpr std::size_t kMaxGranules = 17;

    NodeArena() noexcept = default;
    NodeArena(NodeArena&& other) noexcept { TakeOver(other); }
    NodeArena& operator=(NodeArena&& other) noexcept {
        if (this != &other) {
            ReleaseAll();
            TakeOver(other);
        }
        return *this;
    }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena() { ReleaseAll(); }

    // Room for one node of `granules` (1 to kMaxGranules) granules.
    void* Allocate(std::size_t granules) {
        if (Block* block = fOldestWithFree[granules]) {
            return TakeLowest(block, granules);
        }
        const std::size_t bytes = granules * kGranuleBytes;
        if (std::size_t(fEnd - fNext) < bytes) {
            return AllocateInNewBlock(bytes);
        }
        void* node = fNext;
        fNext += bytes;
        return node;
    }

    // The node must be destroyed already, and have come from this arena with this size.
    void Release(void* node, std::size_t granules) noexcept;

    // Gives every block back: every node handed out is gone.
    void ReleaseAll() noexcept;

private:
    static constexpr std::size_t kGranulesPerBlock = BlockSupply::kBlockBytes / kGranuleBytes;
    static constexpr std::size_t kWordsPerBitmap = kGranulesPerBlock / 64;
    // Sizes from kFirstMarked to kLastMarked granules are marked in bitmaps.
    static constexpr std::size_t kFirstMarked = 2;
    static constexpr std::size_t kLastMarked = 5;
    static constexpr std::size_t kMarkedSizes = kLastMarked - kFirstMarked + 1;

    struct FreeNode {
        FreeNode* next;
    };
    // At the start of every block. `older` comes first: the blocks are handed back to the
    // supply linked through it.
    struct Block {
        Block* older;
        Block* newer;
        std::uint64_t number; // counts up from the arena's first block
        std::uint16_t freeCount[kMaxGranules + 1];
        // No bit is set in words before this one, for each marked size.
        std::uint16_t firstWord[kMarkedSizes];
        // A set bit is a granule where a free node of that size starts.
        std::uint64_t freeAt[kMarkedSizes][kWordsPerBitmap];
        FreeNode* freeList[kMaxGranules + 1];
    };
    static constexpr std::size_t kHeaderBytes =
        (sizeof(Block) + kGranuleBytes - 1) / kGranuleBytes * kGranuleBytes;
    static_assert(kHeaderBytes + kMaxGranules * kGranuleBytes <= BlockSupply::kBlockBytes,
                  "a block holds a node of every size");

    static Block* BlockOf(const void* node) {
        return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(node) &
                                        ~std::uintptr_t(BlockSupply::kBlockBytes - 1));
    }
    static std::size_t GranuleOf(const void* node) {
        return (reinterpret_cast<std::uintptr_t>(node) & (BlockSupply::kBlockBytes - 1)) /
               kGranuleBytes;
    }
    static bool Marked(std::size_t granules) {
        return granules >= kFirstMarked && granules <= kLastMarked;
    }

    void* TakeLowest(Block* block, std::size_t granules) noexcept;
    void* TakeAt(Block* block, std::size_t granules, std::size_t granule) noexcept;
    void* AllocateInNewBlock(std::size_t bytes);
    // The first block from `from` on, towards the newest, with a node of that size released.
    void FindOldestWithFree(std::size_t granules, Block* from) noexcept;
    void TakeOver(NodeArena& other) noexcept;

    Block* fNewest = nullptr;
    std::size_t fBlocks = 0;
    // What is left of the newest block.
    std::byte* fNext = nullptr;
    std::byte* fEnd = nullptr;
    // For each size, the oldest block with a free node of that size: no older one has one.
    Block* fOldestWithFree[kMaxGranules + 1] = {};
};

} // namespace engine
