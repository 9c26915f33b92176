#pragma once

// One thread's slots of one size, in front of the shared SlotArena: a batch of the arena's
// lowest free slots handed out in ascending order, and a buffer of freed slots given back
// together. Each cache belongs to the thread whose thread_local it is and is touched only
// there; it takes the arena's lock once per batch, and gives everything back when its thread
// ends.

#include "engine/SlotArena.h"

#include <cstddef>

namespace engine {

class SlotCache {
public:
    using ArenaGetter = SlotArena& (*)();
    static constexpr std::size_t kBatchSize = 128;

    constexpr SlotCache() = default;
    SlotCache(const SlotCache&) = delete;
    SlotCache& operator=(const SlotCache&) = delete;

    void* Allocate(ArenaGetter arena) {
        if (fNextTaken < fTakenCount) {
            return fTaken[fNextTaken++];
        }
        return AllocateSlow(arena);
    }

    void Deallocate(void* slot, ArenaGetter arena) {
        if (fFreedCount < kBatchSize) {
            fFreed[fFreedCount++] = slot;
            return;
        }
        DeallocateSlow(slot, arena);
    }

    // Gives every held slot back; later calls go to the arena one slot at a time.
    void Retire();

private:
    friend class ThreadExitRetirer;

    void* AllocateSlow(ArenaGetter arena);
    void DeallocateSlow(void* slot, ArenaGetter arena);
    void Open(ArenaGetter arena);

    void* fTaken[kBatchSize] = {};
    std::size_t fNextTaken = 0;
    std::size_t fTakenCount = 0;
    void* fFreed[kBatchSize] = {};
    // Starts full, so the first free takes the slow path, which registers the cache for
    // thread exit; set full again once retired.
    std::size_t fFreedCount = kBatchSize;
    SlotArena* fArena = nullptr;
    SlotCache* fNextOpen = nullptr;
    bool fRetired = false;
};

} // namespace engine
