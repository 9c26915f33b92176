#pragma once

// One thread's cache of free slots of one size, in front of a shared SlotDepot.
// Each cache belongs to the thread whose thread_local it is and is touched only there;
// it trades whole batches with the depot, under the depot's lock, and gives everything back
// when its thread ends. Nothing here waits except on that lock.

#include "engine/SlotDepot.h"

#include <cstddef>
#include <utility>

namespace engine {

class SlotCache {
public:
    using DepotGetter = SlotDepot& (*)();

    constexpr SlotCache() = default;
    SlotCache(const SlotCache&) = delete;
    SlotCache& operator=(const SlotCache&) = delete;

    void* Allocate(DepotGetter depot) {
        FreeSlot* slot = fLoaded.head;
        if (slot == nullptr) {
            return AllocateSlow(depot);
        }
        fLoaded.head = slot->next;
        --fLoaded.count;
        return slot;
    }

    void Deallocate(void* slot, DepotGetter depot) {
        if (fLoaded.count == SlotDepot::kBatchSize) {
            DeallocateSlow(slot, depot);
            return;
        }
        Push(static_cast<FreeSlot*>(slot));
    }

    // Returns every cached slot to the depot; later calls go to the depot one slot at a time.
    void Retire();

private:
    friend class ThreadExitRetirer;

    // An empty, full-looking batch sends both fast paths to the slow ones: the state of a cache
    // not yet registered for thread exit, and of one that has been retired.
    static constexpr SlotBatch kClosed{nullptr, SlotDepot::kBatchSize};

    void* AllocateSlow(DepotGetter depot);
    void DeallocateSlow(void* slot, DepotGetter depot);
    void Open(DepotGetter depot);
    void Push(FreeSlot* slot) {
        slot->next = fLoaded.head;
        fLoaded.head = slot;
        ++fLoaded.count;
    }

    // fPrevious is either empty or a full batch: it absorbs the swing between allocating and
    // freeing around a batch boundary, so the depot lock is taken once per batch at most.
    SlotBatch fLoaded = kClosed;
    SlotBatch fPrevious;
    SlotDepot* fDepot = nullptr;
    SlotCache* fNextOpen = nullptr;
    bool fRetired = false;
};

} // namespace engine
