/*
 * Hands out slots of one size from a growing row of chunks and takes them back, both under one
 * mutex. TakeLowest starts at fFirstWithFree and so skips used-up chunks; Release moves that index
 * back when an earlier chunk regains a slot. A second list, sorted by address, lets Release find
 * the chunk a slot belongs to.
 */
#include "engine/SlotArena.h"

#include <algorithm>
#include <cassert>

namespace engine {

SlotArena::SlotArena(std::size_t slotSize) : fSlotSize(slotSize) {}

void SlotArena::TakeLowest(void** out, std::size_t count) {
    std::lock_guard<std::mutex> guard(fLock);
    std::size_t taken = 0;
    while (taken < count) {
        // Reached when no chunk has a free slot, or none exists yet. Chunks are only appended, so
        // the index kept as `order` stays right.
        if (fFirstWithFree == fChunks.size()) {
            fChunks.push_back(std::make_unique<SlotChunk>(fSlotSize, kChunkBytes));
            PlacedChunk placed{fChunks.back().get(), fChunks.size() - 1};
            auto before = [](const PlacedChunk& a, const PlacedChunk& b) {
                return a.chunk->Begin() < b.chunk->Begin();
            };
            fChunksByAddress.insert(
                std::upper_bound(fChunksByAddress.begin(), fChunksByAddress.end(), placed, before),
                placed);
        }
        SlotChunk& chunk = *fChunks[fFirstWithFree];
        taken += chunk.TakeLowest(out + taken, count - taken);
        // Without this step a used-up chunk would yield nothing and the loop would never end.
        if (chunk.FreeCount() == 0) {
            ++fFirstWithFree;
        }
    }
    fSlotsOut += count;
}

void SlotArena::Release(void* const* slots, std::size_t count) {
    std::lock_guard<std::mutex> guard(fLock);
    const PlacedChunk* placed = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        // Slots freed together mostly come from one chunk.
        if (placed == nullptr || !placed->chunk->Contains(slots[i])) {
            // The pointer into fChunksByAddress stays valid through the loop, as only TakeLowest
            // inserts there and it needs the same lock.
            placed = &ChunkOf(slots[i]);
            fFirstWithFree = std::min(fFirstWithFree, placed->order);
        }
        placed->chunk->Release(slots[i]);
    }
    fSlotsOut -= count;
}

std::size_t SlotArena::ReservedBytes() {
    std::lock_guard<std::mutex> guard(fLock);
    return fChunks.size() * kChunkBytes;
}

std::size_t SlotArena::SlotsOut() {
    std::lock_guard<std::mutex> guard(fLock);
    return fSlotsOut;
}

// Finds the first chunk that begins after the slot; the one before it must hold the slot.
const SlotArena::PlacedChunk& SlotArena::ChunkOf(const void* slot) const {
    auto after = std::upper_bound(fChunksByAddress.begin(), fChunksByAddress.end(),
                                  static_cast<const char*>(slot),
                                  [](const char* address, const PlacedChunk& placed) {
                                      return address < placed.chunk->Begin();
                                  });
    assert(after != fChunksByAddress.begin() && (after - 1)->chunk->Contains(slot) &&
           "a slot released to an arena that did not give it out");
    return *(after - 1);
}

} // namespace engine
