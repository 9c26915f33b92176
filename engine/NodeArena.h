#pragma once

// The memory of one board's nodes, in blocks of its own from the BlockSupply.
//
// - Nodes are carved one after another from the newest block, so nodes made in a row (a copy,
//   made in key order) sit side by side in memory.
// - A released node joins its block's queue for its size. Nodes are taken again from the oldest
//   block that has one, oldest released first: a board stepped in place releases its nodes in
//   key order and takes new ones in key order, so it stays laid out in memory much as in its
//   order, as it was made.
// - Every block goes back to the supply at once when the board is emptied or destroyed,
//   without a visit to its nodes.
//
// Sizes are counted in granules of 16 bytes, which is also the nodes' alignment. An arena
// belongs to its board and is not synchronised: whoever may change the board may use its
// arena. Only the BlockSupply behind it is shared.

#include "engine/BlockSupply.h"

#include <cstddef>
#include <cstdint>
#include <new>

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
            FreeQueue& queue = block->free[granules];
            FreeNode* node = queue.oldest;
            queue.oldest = node->next;
            if (queue.oldest == nullptr) {
                FindOldestWithFree(granules, block->newer);
            }
            return node;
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
    void Release(void* node, std::size_t granules) noexcept {
        Block* block = BlockOf(node);
        FreeQueue& queue = block->free[granules];
        FreeNode* released = ::new (node) FreeNode{nullptr};
        if (queue.oldest == nullptr) {
            queue.oldest = released;
        } else {
            queue.newest->next = released;
        }
        queue.newest = released;
        Block*& oldest = fOldestWithFree[granules];
        if (oldest == nullptr || block->number < oldest->number) {
            oldest = block;
        }
    }

    // Gives every block back: every node handed out is gone.
    void ReleaseAll() noexcept;

private:
    struct FreeNode {
        FreeNode* next;
    };
    // While oldest is null, newest means nothing.
    struct FreeQueue {
        FreeNode* oldest = nullptr;
        FreeNode* newest = nullptr;
    };
    // At the start of every block. `older` comes first: the blocks are handed back to the
    // supply linked through it.
    struct Block {
        Block* older;
        Block* newer;
        std::uint64_t number; // counts up from the arena's first block
        FreeQueue free[kMaxGranules + 1];
    };
    static constexpr std::size_t kHeaderBytes =
        (sizeof(Block) + kGranuleBytes - 1) / kGranuleBytes * kGranuleBytes;
    static_assert(kHeaderBytes + kMaxGranules * kGranuleBytes <= BlockSupply::kBlockBytes,
                  "a block holds a node of every size");

    static Block* BlockOf(void* node) {
        return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(node) &
                                        ~std::uintptr_t(BlockSupply::kBlockBytes - 1));
    }

    void* AllocateInNewBlock(std::size_t bytes);
    // The first block from `from` on, towards the newest, with a node of that size released.
    void FindOldestWithFree(std::size_t granules, Block* from) noexcept;
    void TakeOver(NodeArena& other) noexcept;

    Block* fNewest = nullptr;
    std::size_t fBlocks = 0;
    // What is left of the newest block.
    std::byte* fNext = nullptr;
    std::byte* fEnd = nullptr;
    // For each size, the oldest block whose queue holds a node: no older one does.
    Block* fOldestWithFree[kMaxGranules + 1] = {};
};

} // namespace engine
