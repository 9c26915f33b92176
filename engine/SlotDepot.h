#pragma once

// The shared store of fixed-size slots behind the per-thread caches of one slot size.
// Any thread may call any method; one mutex guards everything. A depot is never destroyed
// and never gives memory back, so slots stay valid through static destruction.

#include <cstddef>
#include <mutex>

namespace engine {

// A free slot; its first words link it into a batch and the batch into the depot.
struct FreeSlot {
    FreeSlot* next;
    FreeSlot* nextBatch;
};

// A list of free slots handed between a thread cache and the depot in one locked step.
struct SlotBatch {
    FreeSlot* head = nullptr;
    std::size_t count = 0;
};

class SlotDepot {
public:
    static constexpr std::size_t kBatchSize = 256;

    explicit SlotDepot(std::size_t slotSize);
    SlotDepot(const SlotDepot&) = delete;
    SlotDepot& operator=(const SlotDepot&) = delete;

    // A full batch if one is stored, else the loose slots, else kBatchSize fresh ones.
    SlotBatch TakeBatch();
    // A batch of kBatchSize is stored whole; a shorter one is added to the loose slots.
    void PutBatch(SlotBatch batch);

    // One slot at a time, for threads whose cache has already been retired.
    void* TakeSlot();
    void PutSlot(void* slot);

    std::size_t SlotSize() const { return fSlotSize; }
    // Bytes taken from the system so far, and slots handed out and not returned.
    std::size_t ReservedBytes();
    std::size_t SlotsInUse();

private:
    static constexpr std::size_t kChunkBytes = 1 << 20;

    SlotBatch NextBatchLocked();
    void AddLooseLocked(FreeSlot* slot);
    FreeSlot* CarveLocked();

    const std::size_t fSlotSize;
    std::mutex fLock;
    FreeSlot* fFullBatches = nullptr;
    SlotBatch fLoose;
    char* fCarveNext = nullptr;
    char* fCarveEnd = nullptr;
    // Chunks are chained through their first word, so they stay reachable for leak checkers.
    void* fChunks = nullptr;
    std::size_t fChunkCount = 0;
    std::size_t fSlotsOut = 0;
};

} // namespace engine
