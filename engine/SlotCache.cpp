#include "engine/SlotCache.h"

#include <pthread.h>

namespace engine {

// Retires the caches a thread has opened when that thread ends, through a thread-specific key:
// its destructor needs no memory to be registered, unlike that of a thread_local object, whose
// registration ends the process with an abort when memory has run out. Keys are not destroyed
// for the thread that calls exit, so the main thread's caches stay open to the end, and boards
// destroyed during static destruction free into them.
class ThreadExitRetirer {
public:
    static void Add(SlotCache* cache) {
        const pthread_key_t key = Key();
        cache->fNextOpen = static_cast<SlotCache*>(pthread_getspecific(key));
        if (pthread_setspecific(key, cache) != 0) {
            // Nothing would give its slots back: it works through the arena from the start.
            cache->Retire();
        }
    }

private:
    static pthread_key_t Key() {
        static const pthread_key_t key = [] {
            pthread_key_t made{};
            pthread_key_create(&made, &RetireAll);
            return made;
        }();
        return key;
    }

    static void RetireAll(void* firstOpen) {
        for (auto* cache = static_cast<SlotCache*>(firstOpen); cache != nullptr;) {
            SlotCache* next = cache->fNextOpen;
            cache->Retire();
            cache = next;
        }
    }
};

void* SlotCache::AllocateSlow(ArenaGetter arena) {
    if (fRetired) {
        void* slot;
        arena().TakeLowest(&slot, 1);
        return slot;
    }
    if (fArena == nullptr) {
        Open(arena);
        if (fRetired)
            return AllocateSlow(arena);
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
        if (fRetired) {
            arena().Release(&slot, 1);
            return;
        }
    } else {
        fArena->Release(fFreed, fFreedCount);
    }
    fFreedCount = 0;
    fFreed[fFreedCount++] = slot;
}

void SlotCache::Open(ArenaGetter arena) {
    fArena = &arena();
    fFreedCount = 0;
    ThreadExitRetirer::Add(this);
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
