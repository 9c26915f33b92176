#pragma once

// All the slots of one size, shared by every thread: chunks with free bitmaps behind one
// mutex. Slots go out lowest first (in the order the chunks were made, then by address), so
// nodes made one after another sit side by side, and a board walked in key order is walked
// mostly in address order. Any thread may call any method; nothing waits but on the mutex.
// An arena gives memory back only when destroyed; the pools never destroy theirs, so slots
// stay valid through static destruction.

#include "engine/SlotChunk.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class SlotArena {
public:
    explicit SlotArena(std::size_t slotSize);
    SlotArena(const SlotArena&) = delete;
    SlotArena& operator=(const SlotArena&) = delete;

    // Fills `out` with the `count` lowest free slots, ascending, adding chunks as needed.
    void TakeLowest(void** out, std::size_t count);
    void Release(void* const* slots, std::size_t count);

    std::size_t SlotSize() const { return fSlotSize; }
    // Bytes of slot memory taken from the system, and slots not free in the arena (those in
    // use and those held in thread caches).
    std::size_t ReservedBytes();
    std::size_t SlotsOut();

private:
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

    struct PlacedChunk {
        SlotChunk* chunk;
        std::size_t order; // its index in fChunks
    };

    const PlacedChunk& ChunkOf(const void* slot) const;

    const std::size_t fSlotSize;
    std::mutex fLock;
    // Chunks in the order they were made, and the same sorted by address for Release.
    std::vector<std::unique_ptr<SlotChunk>> fChunks;
    std::vector<PlacedChunk> fChunksByAddress;
    // No chunk before this one has a free slot.
    std::size_t fFirstWithFree = 0;
    std::size_t fSlotsOut = 0;
};

} // namespace engine
