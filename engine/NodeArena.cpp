#include "engine/NodeArena.h"

#include <algorithm>
#include <iterator>

namespace engine {

void* NodeArena::AllocateInNewBlock(std::size_t bytes) {
    std::byte* memory = static_cast<std::byte*>(BlockSupply::Take());
    Block* block = ::new (memory) Block{fNewest, nullptr, fBlocks, {}};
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
    while (from != nullptr && from->free[granules].oldest == nullptr) {
        from = from->newer;
    }
    fOldestWithFree[granules] = from;
}

void NodeArena::ReleaseAll() noexcept {
    BlockSupply::Give(fNewest, fBlocks);
    fNewest = nullptr;
    fBlocks = 0;
    fNext = fEnd = nullptr;
    std::fill(std::begin(fOldestWithFree), std::end(fOldestWithFree), nullptr);
}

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
