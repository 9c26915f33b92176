// SPDX-License-Identifier: MIT
#include "engine/NodeArena.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <new>

namespace engine {

void NodeArena::Release(void* node, std::size_t granules) noexcept {
    Block* block = BlockOf(node);
    if (Marked(granules)) {
        const std::size_t size = granules - kFirstMarked;
        const std::size_t granule = GranuleOf(node);
        // A node at granule 70 sets bit 6 of word 1.
        block->freeAt[size][granule / 64] |= std::uint64_t(1) << (granule % 64);
        block->firstWord[size] = std::min(block->firstWord[size], std::uint16_t(granule / 64));
    } else {
        block->freeList[granules] = ::new (node) FreeNode{block->freeList[granules]};
    }
    ++block->freeCount[granules];
    Block*& oldest = fOldestWithFree[granules];
    if (oldest == nullptr || block->number < oldest->number) {
        oldest = block;
    }
}

void* NodeArena::TakeLowest(Block* block, std::size_t granules) noexcept {
    if (!Marked(granules)) {
        FreeNode* node = block->freeList[granules];
        block->freeList[granules] = node->next;
        if (--block->freeCount[granules] == 0) {
            // Only newer blocks are searched, so `block` must be the oldest with a free slot of
            // this size.
            FindOldestWithFree(granules, block->newer);
        }
        return node;
    }
    const std::size_t size = granules - kFirstMarked;
    std::size_t word = block->firstWord[size];
    // No word before firstWord has a free bit, so this finds the lowest slot. The scan has no
    // bound: freeCount must not be zero.
    while (block->freeAt[size][word] == 0) {
        ++word;
    }
    block->firstWord[size] = std::uint16_t(word);
    return TakeAt(block, granules, word * 64 + std::countr_zero(block->freeAt[size][word]));
}

void* NodeArena::TakeAt(Block* block, std::size_t granules, std::size_t granule) noexcept {
    block->freeAt[granules - kFirstMarked][granule / 64] &= ~(std::uint64_t(1) << (granule % 64));
    if (--block->freeCount[granules] == 0 && block == fOldestWithFree[granules]) {
        FindOldestWithFree(granules, block->newer);
    }
    return reinterpret_cast<std::byte*>(block) + granule * kGranuleBytes;
}

void* NodeArena::AllocateInNewBlock(std::size_t bytes) {
    std::byte* memory = static_cast<std::byte*>(BlockSupply::Take());
    // Blocks are numbered from 0 as they are added, so Release can tell the older of two by
    // number.
    Block* block = ::new (memory) Block{fNewest, nullptr, fBlocks, {}, {}, {}, {}};
    if (fNewest != nullptr) {
        fNewest->newer = block;
    }
    fNewest = block;
    ++fBlocks;
    fNext = memory + kHeaderBytes + bytes;
    fEnd = memory + BlockSupply::kBlockBytes;
    return memory + kHeaderBytes;
}

void NodeArena::FindOldestWithFree(std::size_t granules, Block* from) noexcept {
    while (from != nullptr && from->freeCount[granules] == 0) {
        from = from->newer;
    }
    fOldestWithFree[granules] = from;
}

// Visits no node: entries that need destroying must be destroyed first.
void NodeArena::ReleaseAll() noexcept {
    BlockSupply::Give(fNewest, fBlocks);
    fNewest = nullptr;
    fBlocks = 0;
    fNext = fEnd = nullptr;
    std::fill(std::begin(fOldestWithFree), std::end(fOldestWithFree), nullptr);
}

// This arena must hold no blocks, as its fields are overwritten without giving any back. Blocks
// stay where they are, so node addresses remain valid.
void NodeArena::TakeOver(NodeArena& other) noexcept {
    fNewest = other.fNewest;
    fBlocks = other.fBlocks;
    fNext = other.fNext;
    fEnd = other.fEnd;
    std::copy(std::begin(other.fOldestWithFree), std::end(other.fOldestWithFree),
              std::begin(fOldestWithFree));
    other.fNewest = nullptr;
    other.fBlocks = 0;
    other.fNext = other.fEnd = nullptr;
    std::fill(std::begin(other.fOldestWithFree), std::end(other.fOldestWithFree), nullptr);
}

} // namespace engine
