#pragma once

// The slots of one size: an arena shared by all threads and a cache per thread.
// Allocate and Deallocate may be called from any thread, also during static initialisation
// and destruction; a slot may be freed on another thread than the one that took it.

#include "engine/SlotArena.h"
#include "engine/SlotCache.h"

#include <cstddef>

namespace engine {

template <std::size_t SlotSize>
class SlotPool {
public:
    static void* Allocate() { return sCache.Allocate(&Arena); }
    static void Deallocate(void* slot) { sCache.Deallocate(slot, &Arena); }

    // Never destroyed, so it outlives every board, the global ones included.
    static SlotArena& Arena() {
        static SlotArena* const arena = new SlotArena(SlotSize);
        return *arena;
    }

private:
    static inline thread_local constinit SlotCache sCache;
};

} // namespace engine
