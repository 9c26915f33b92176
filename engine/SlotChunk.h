#pragma once

// A block of equal slots with a bitmap of the free ones, handed out lowest address first.
// Not synchronised: only its SlotArena touches it, under the arena's lock.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SlotChunk {
public:
    SlotChunk(std::size_t slotSize, std::size_t chunkBytes);
    ~SlotChunk();
    SlotChunk(const SlotChunk&) = delete;
    SlotChunk& operator=(const SlotChunk&) = delete;

    // Writes up to `count` free slots to `out` in ascending address order; returns how many.
    std::size_t TakeLowest(void** out, std::size_t count);
    void Release(void* slot);

    bool Contains(const void* pointer) const;
    const char* Begin() const { return fMemory; }
    std::size_t FreeCount() const { return fFreeCount; }
    std::size_t SlotCount() const { return fSlotCount; }

private:
    std::size_t IndexOf(const void* slot) const;

    char* const fMemory;
    const std::size_t fSlotSize;
    const std::size_t fSlotCount;
    // Offsets divide by the slot size as a multiply and a shift, exact below 4 GiB.
    const std::uint64_t fReciprocal;
    std::size_t fFreeCount;
    // A set bit is a free slot; a set summary bit is a word of fFree with a free slot in it.
    std::vector<std::uint64_t> fFree;
    std::vector<std::uint64_t> fSummary;
};

} // namespace engine
