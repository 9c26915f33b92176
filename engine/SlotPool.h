#pragma once

// The slots of one size: a depot shared by all threads and a cache per thread.
// Allocate and Deallocate may be called from any thread, also during static initialisation
// and destruction; a slot may be freed on another thread than the one that took it.

#include "engine/SlotCache.h"
#include "engine/SlotDepot.h"

#include <cstddef>

namespace engine {

template <std::size_t SlotSize>
class SlotPool {
public:
    static void* Allocate() { return sCache.Allocate(&Depot); }
    static void Deallocate(void* slot) { sCache.Deallocate(slot, &Depot); }

    // Never destroyed, so it outlives every board, the global ones included.
    static SlotDepot& Depot() {
        static SlotDepot* const depot = new SlotDepot(SlotSize);
        return *depot;
    }

private:
    static inline thread_local constinit SlotCache sCache;
};

} // namespace engine
