#pragma once

// The memory of one board's nodes. Nodes are carved one after another from the newest block,
// so nodes made in a row sit side by side in memory; a released node goes on a free list of its
// size and is the next of that size to be handed out; and every block goes back to the
// BlockSupply at once when the board is emptied or destroyed, without visiting its nodes.
// Sizes are counted in granules of 16 bytes, which is also the nodes' alignment.
//
// An arena belongs to its board and is not synchronised: whoever may change the board may use
// its arena. Only the BlockSupply behind it is shared.

#include "engine/BlockSupply.h"

#include <cstddef>
#include <new>

namespace engine {

class NodeArena {
public:
    static constexpr std::size_t kGranuleBytes = 16;
    static constexpr std::size_t kMaxGranules = 32;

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
        if (FreeNode* node = fFree[granules]) {
            fFree[granules] = node->next;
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
        fFree[granules] = ::new (node) FreeNode{fFree[granules]};
    }

    // Gives every block back: every node handed out is gone.
    void ReleaseAll() noexcept;

private:
    // At the start of every block, taking one granule.
    struct Block {
        Block* older;
        std::size_t bytes;
    };
    struct FreeNode {
        FreeNode* next;
    };
    static_assert(sizeof(Block) <= kGranuleBytes, "a block's header takes one granule");

    // Blocks grow fourfold from this size up to the standard one, so small boards stay small.
    static constexpr std::size_t kFirstBlockBytes = std::size_t(4) << 10;

    void* AllocateInNewBlock(std::size_t bytes);
    void TakeOver(NodeArena& other) noexcept;

    Block* fNewest = nullptr;
    // What is left of the newest block.
    std::byte* fNext = nullptr;
    std::byte* fEnd = nullptr;
    std::size_t fNextBlockBytes = kFirstBlockBytes;
    FreeNode* fFree[kMaxGranules + 1] = {};
};

} // namespace engine
