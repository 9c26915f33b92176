#include "engine/SlotCache.h"

namespace engine {

// Retires the caches a thread has opened when that thread ends. On the main thread this
// happens before static destruction, so a global board destroyed later frees into the arena.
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

void* SlotCache::AllocateSlow(ArenaGetter arena) {
    if (fRetired) {
        void* slot;
        arena().TakeLowest(&slot, 1);
        return slot;
    }
    if (fArena == nullptr) {
        Open(arena);
    }
    fArena->TakeLowest(fTaken, kBatchSize);
    fTakenCount = kBatchSize;
    fNextTaken = 0;
    return fTaken[fNextTaken++];
}

void SlotCache::DeallocateSlow(void* slot, ArenaGetter arena) {
    if (fRetired) {
        arena().Release(&slot, 1);
        return;
    }
    if (fArena == nullptr) {
        Open(arena);
    } else {
        fArena->Release(fFreed, fFreedCount);
    }
    fFreedCount = 0;
    fFreed[fFreedCount++] = slot;
}

void SlotCache::Open(ArenaGetter arena) {
    fArena = &arena();
    fFreedCount = 0;
    tRetirer.Add(this);
}

void SlotCache::Retire() {
    if (fArena != nullptr && !fRetired) {
        fArena->Release(fTaken + fNextTaken, fTakenCount - fNextTaken);
        fArena->Release(fFreed, fFreedCount);
    }
    fNextTaken = fTakenCount = 0;
    fFreedCount = kBatchSize;
    fRetired = true;
}

} // namespace engine
