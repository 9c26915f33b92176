#include "engine/NodeArena.h"

#include <algorithm>
#include <iterator>

namespace engine {

void* NodeArena::AllocateInNewBlock(std::size_t bytes) {
    const std::size_t blockBytes = std::max(fNextBlockBytes, kGranuleBytes + bytes);
    std::byte* memory = static_cast<std::byte*>(BlockSupply::Take(blockBytes));
    fNewest = ::new (memory) Block{fNewest, blockBytes};
    fNext = memory + kGranuleBytes + bytes;
    fEnd = memory + blockBytes;
    fNextBlockBytes = std::min(fNextBlockBytes * 4, BlockSupply::kStandardBytes);
    return memory + kGranuleBytes;
}

void NodeArena::ReleaseAll() noexcept {
    for (Block* block = fNewest; block != nullptr;) {
        Block* older = block->older;
        BlockSupply::Give(block, block->bytes);
        block = older;
    }
    fNewest = nullptr;
    fNext = fEnd = nullptr;
    fNextBlockBytes = kFirstBlockBytes;
    std::fill(std::begin(fFree), std::end(fFree), nullptr);
}

void NodeArena::TakeOver(NodeArena& other) noexcept {
    fNewest = other.fNewest;
    fNext = other.fNext;
    fEnd = other.fEnd;
    fNextBlockBytes = other.fNextBlockBytes;
    std::copy(std::begin(other.fFree), std::end(other.fFree), std::begin(fFree));
    other.fNewest = nullptr;
    other.fNext = other.fEnd = nullptr;
    other.fNextBlockBytes = kFirstBlockBytes;
    std::fill(std::begin(other.fFree), std::end(other.fFree), nullptr);
}

} // namespace engine
