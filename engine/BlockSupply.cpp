// SPDX-License-Identifier: MIT
#include "engine/BlockSupply.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kBlocksPerSlab = BlockSupply::kSlabBytes / BlockSupply::kBlockBytes;

struct FreeBlock {
    FreeBlock* next;
};

struct Supply {
    std::mutex lock;
    FreeBlock* free = nullptr;
    std::size_t blocksOut = 0;
    std::size_t blocksMade = 0;
};

// Never destroyed: boards destroyed during static destruction give their blocks back here.
Supply& supply() {
    static Supply* const instance = new Supply;
    return *instance;
}

// Cuts a new slab into blocks and puts them on the free list; called with the lock held.
void addSlab(Supply& s) {
    std::byte* slab = static_cast<std::byte*>(
        ::operator new(BlockSupply::kSlabBytes, std::align_val_t(BlockSupply::kBlockBytes)));
    for (std::size_t i = kBlocksPerSlab; i-- > 0;) {
        s.free = ::new (slab + i * BlockSupply::kBlockBytes) FreeBlock{s.free};
    }
    s.blocksMade += kBlocksPerSlab;
}

} // namespace

void* BlockSupply::Take() {
    Supply& s = supply();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.free == nullptr) {
        addSlab(s);
    }
    FreeBlock* block = s.free;
    s.free = block->next;
    ++s.blocksOut;
    return block;
}

void BlockSupply::Give(void* blocks, std::size_t count) noexcept {
    if (count == 0) {
        return;
    }
    // The blocks keep their links: only the last one's is changed, to join the free list.
    FreeBlock* first = static_cast<FreeBlock*>(blocks);
    FreeBlock* last = first;
    while (last->next != nullptr) {
        last = last->next;
    }
    Supply& s = supply();
    std::lock_guard<std::mutex> guard(s.lock);
    last->next = s.free;
    s.free = first;
    s.blocksOut -= count;
}

std::size_t BlockSupply::BytesOut() {
    Supply& s = supply();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.blocksOut * kBlockBytes;
}

std::size_t BlockSupply::BytesReserved() {
    Supply& s = supply();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.blocksMade * kBlockBytes;
}

} // namespace engine
