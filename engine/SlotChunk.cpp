/*
 * Keeps one block of memory cut into equal slots and tracks the free ones in two bitmap levels.
 * TakeLowest goes from a summary bit to a word of fFree and from there to a slot, clearing bits on
 * the way; Release turns the address back into an index and sets both bits again.
 */
#include "engine/SlotChunk.h"

#include <bit>
#include <cassert>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kWordBits = 64;

std::size_t wordsFor(std::size_t bits) {
    return (bits + kWordBits - 1) / kWordBits;
}

// The bitmap words with only the first `bits` bits set.
std::vector<std::uint64_t> allSet(std::size_t bits) {
    std::vector<std::uint64_t> words(wordsFor(bits), ~std::uint64_t(0));
    // Bits past the last slot stay clear, or slots beyond the end would be handed out: 70 bits
    // give one full word and one with its low 6 bits set.
    if (bits % kWordBits != 0) {
        words.back() = (std::uint64_t(1) << (bits % kWordBits)) - 1;
    }
    return words;
}

} // namespace

// The reciprocal is rounded up so that a slot's start never divides to one too few. For 48-byte
// slots it is 89478486; offset 96 times that, shifted right by 32, gives 2. The bitmaps rely on
// the member order: fSlotCount before fFree, fFree before fSummary.
SlotChunk::SlotChunk(std::size_t slotSize, std::size_t chunkBytes)
    : fMemory(static_cast<char*>(::operator new(chunkBytes))), fSlotSize(slotSize),
      fSlotCount(chunkBytes / slotSize), fReciprocal((std::uint64_t(1) << 32) / slotSize + 1),
      fFreeCount(fSlotCount), fFree(allSet(fSlotCount)), fSummary(allSet(fFree.size())) {
    assert(chunkBytes < (std::size_t(1) << 32) && "the reciprocal division needs small chunks");
}

SlotChunk::~SlotChunk() {
    ::operator delete(fMemory);
}

std::size_t SlotChunk::TakeLowest(void** out, std::size_t count) {
    std::size_t taken = 0;
    for (std::size_t group = 0; group < fSummary.size() && taken < count; ++group) {
        while (fSummary[group] != 0 && taken < count) {
            std::size_t word = group * kWordBits + std::countr_zero(fSummary[group]);
            std::uint64_t& bits = fFree[word];
            while (bits != 0 && taken < count) {
                std::size_t index = word * kWordBits + std::countr_zero(bits);
                // Clears the lowest set bit, the one countr_zero just found.
                bits &= bits - 1;
                out[taken++] = fMemory + index * fSlotSize;
            }
            // A summary bit left set over an empty word would make the outer loop pick that word
            // again without end.
            if (bits == 0) {
                fSummary[group] &= ~(std::uint64_t(1) << (word % kWordBits));
            }
        }
    }
    fFreeCount -= taken;
    return taken;
}

void SlotChunk::Release(void* slot) {
    std::size_t index = IndexOf(slot);
    std::size_t word = index / kWordBits;
    std::uint64_t bit = std::uint64_t(1) << (index % kWordBits);
    assert((fFree[word] & bit) == 0 && "a slot was released twice");
    fFree[word] |= bit;
    fSummary[word / kWordBits] |= std::uint64_t(1) << (word % kWordBits);
    ++fFreeCount;
}

bool SlotChunk::Contains(const void* pointer) const {
    const char* byte = static_cast<const char*>(pointer);
    return byte >= fMemory && byte < fMemory + fSlotCount * fSlotSize;
}

std::size_t SlotChunk::IndexOf(const void* slot) const {
    std::uint64_t offset = static_cast<std::uint64_t>(static_cast<const char*>(slot) - fMemory);
    std::size_t index = static_cast<std::size_t>((offset * fReciprocal) >> 32);
    assert(index * fSlotSize == offset && "not the start of a slot of this chunk");
    return index;
}

} // namespace engine
