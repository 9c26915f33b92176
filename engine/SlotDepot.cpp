/*
 * Stores free slots as linked lists threaded through the slots themselves, so keeping them takes
 * no extra memory. Whole batches wait in fFullBatches and single slots gather in fLoose, which
 * becomes a full batch on reaching kBatchSize; fresh slots are carved from chunks only when both
 * are empty. The methods ending in Locked expect the caller to hold fLock.
 */
#include "engine/SlotDepot.h"

#include <cassert>
#include <new>

namespace engine {

namespace {

// The chunk header keeps the slots after it aligned for any node type.
constexpr std::size_t kChunkHeader = alignof(std::max_align_t);

} // namespace

SlotDepot::SlotDepot(std::size_t slotSize) : fSlotSize(slotSize) {
    assert(slotSize >= sizeof(FreeSlot) && slotSize % alignof(FreeSlot) == 0 &&
           "a slot must hold two links and keep them aligned");
}

SlotBatch SlotDepot::TakeBatch() {
    std::lock_guard<std::mutex> guard(fLock);
    SlotBatch batch = NextBatchLocked();
    fSlotsOut += batch.count;
    return batch;
}

// The batch may be shorter than kBatchSize when it comes from the loose slots, so callers must go
// by its count.
SlotBatch SlotDepot::NextBatchLocked() {
    SlotBatch batch;
    if (fFullBatches != nullptr) {
        batch.head = fFullBatches;
        batch.count = kBatchSize;
        fFullBatches = fFullBatches->nextBatch;
    } else if (fLoose.head != nullptr) {
        batch = fLoose;
        fLoose = SlotBatch();
    } else {
        for (; batch.count < kBatchSize; ++batch.count) {
            FreeSlot* slot = CarveLocked();
            slot->next = batch.head;
            batch.head = slot;
        }
    }
    return batch;
}

void SlotDepot::PutBatch(SlotBatch batch) {
    std::lock_guard<std::mutex> guard(fLock);
    fSlotsOut -= batch.count;
    // Only the head's nextBatch is used, to link the batch as a whole; the slots behind it stay
    // chained through next.
    if (batch.count == kBatchSize) {
        batch.head->nextBatch = fFullBatches;
        fFullBatches = batch.head;
        return;
    }
    // The next link is read before AddLooseLocked overwrites it. With 200 loose slots and 100
    // coming in, the first 56 complete a stored batch and the other 44 start a new loose list.
    while (batch.head != nullptr) {
        FreeSlot* slot = batch.head;
        batch.head = slot->next;
        AddLooseLocked(slot);
    }
}

void* SlotDepot::TakeSlot() {
    std::lock_guard<std::mutex> guard(fLock);
    // With no loose slots this brings a full batch, stored or fresh, and taking one slot below
    // leaves 255, so fLoose is always shorter than kBatchSize between calls.
    if (fLoose.head == nullptr) {
        fLoose = NextBatchLocked();
    }
    FreeSlot* slot = fLoose.head;
    fLoose.head = slot->next;
    --fLoose.count;
    ++fSlotsOut;
    return slot;
}

void SlotDepot::PutSlot(void* slot) {
    std::lock_guard<std::mutex> guard(fLock);
    --fSlotsOut;
    AddLooseLocked(static_cast<FreeSlot*>(slot));
}

std::size_t SlotDepot::ReservedBytes() {
    std::lock_guard<std::mutex> guard(fLock);
    return fChunkCount * kChunkBytes;
}

std::size_t SlotDepot::SlotsInUse() {
    std::lock_guard<std::mutex> guard(fLock);
    return fSlotsOut;
}

void SlotDepot::AddLooseLocked(FreeSlot* slot) {
    slot->next = fLoose.head;
    fLoose.head = slot;
    if (++fLoose.count == kBatchSize) {
        fLoose.head->nextBatch = fFullBatches;
        fFullBatches = fLoose.head;
        fLoose = SlotBatch();
    }
}

// Both carve pointers start null, so the first call makes a chunk too. A tail shorter than one
// slot is left unused.
FreeSlot* SlotDepot::CarveLocked() {
    if (fCarveEnd - fCarveNext < static_cast<std::ptrdiff_t>(fSlotSize)) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        *reinterpret_cast<void**>(chunk) = fChunks;
        fChunks = chunk;
        ++fChunkCount;
        fCarveNext = chunk + kChunkHeader;
        fCarveEnd = chunk + kChunkBytes;
    }
    FreeSlot* slot = reinterpret_cast<FreeSlot*>(fCarveNext);
    fCarveNext += fSlotSize;
    return slot;
}

} // namespace engine
