// SPDX-License-Identifier: MIT
#include "bench/MemoryUse.h"

#include "bench/ReferenceGeneration.h"
#include "bench/Workloads.h"
#include "engine/World.h"

#include <vector>

#include <malloc.h>

namespace {

std::size_t heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <class Map>
double bytesPerEntry(const std::vector<LPoint>& places) {
    std::size_t before = heapInUse();
    Map board;
    for (LPoint place : places) {
        board[place].alive = true;
    }
    // The board is still alive at this second reading, so its memory counts; the places were
    // allocated before the first.
    return static_cast<double>(heapInUse() - before) / static_cast<double>(board.size());
}

} // namespace

MemoryPerEntry measureMemoryPerEntry(int entries) {
    std::vector<LPoint> places = scatteredPlaces(entries);
    return {bytesPerEntry<Board>(places), bytesPerEntry<ReferenceBoard>(places), places.size()};
}
