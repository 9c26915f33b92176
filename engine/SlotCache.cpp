#include "engine/SlotCache.h"

namespace engine {

// Retires the caches a thread has opened when that thread ends. On the main thread this
// happens before static destruction, so a global board destroyed later frees into the depot.
class ThreadExitRetirer {
public:
    void Add(SlotCache* cache) {
        cache->fNextOpen = fFirstOpen;
        fFirstOpen = cache;
    }

    ~ThreadExitRetirer() {
        for (SlotCache* cache = fFirstOpen; cache != nullptr; cache = cache->fNextOpen) {
            cache->Retire();
        }
    }

private:
    SlotCache* fFirstOpen = nullptr;
};

namespace {

thread_local ThreadExitRetirer tRetirer;

} // namespace

void* SlotCache::AllocateSlow(DepotGetter depot) {
    if (fRetired) {
        return depot().TakeSlot();
    }
    if (fDepot == nullptr) {
        Open(depot);
    }
    if (fPrevious.count > 0) {
        std::swap(fLoaded, fPrevious);
    } else {
        fLoaded = fDepot->TakeBatch();
    }
    return Allocate(depot);
}

void SlotCache::DeallocateSlow(void* slot, DepotGetter depot) {
    if (fRetired) {
        depot().PutSlot(slot);
        return;
    }
    if (fDepot == nullptr) {
        Open(depot);
    } else if (fPrevious.count == 0) {
        std::swap(fLoaded, fPrevious);
    } else {
        fDepot->PutBatch(fPrevious);
        fPrevious = fLoaded;
        fLoaded = SlotBatch();
    }
    Push(static_cast<FreeSlot*>(slot));
}

void SlotCache::Open(DepotGetter depot) {
    fDepot = &depot();
    fLoaded = SlotBatch();
    tRetirer.Add(this);
}

void SlotCache::Retire() {
    if (fDepot != nullptr && !fRetired) {
        if (fLoaded.count > 0) {
            fDepot->PutBatch(fLoaded);
        }
        if (fPrevious.count > 0) {
            fDepot->PutBatch(fPrevious);
        }
    }
    fLoaded = kClosed;
    fPrevious = SlotBatch();
    fRetired = true;
}

} // namespace engine
