/*
 * Pins down the order in which an arena hands out fixed-size slots: fresh ones side by side, freed
 * ones before fresh, earlier chunks before later. Each test builds its own arena, so the slot and
 * byte counts start from nothing.
 */
#include "engine/SlotArena.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kSlot = 48;
// Rounded down: 1048576 / 48 gives 21845 whole slots, with 16 bytes left over.
constexpr std::size_t kSlotsPerChunk = (std::size_t(1) << 20) / kSlot;

std::vector<void*> take(engine::SlotArena& arena, std::size_t count) {
    // Sized up front because TakeLowest writes through the raw pointer.
    std::vector<void*> slots(count);
    arena.TakeLowest(slots.data(), count);
    return slots;
}

TEST(SlotArenaTest, HandsOutSlotsSideBySideInAscendingOrder) {
    engine::SlotArena arena(kSlot);
    std::vector<void*> slots = take(arena, 300);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        ASSERT_EQ(static_cast<char*>(slots[i]) - static_cast<char*>(slots[i - 1]),
                  static_cast<std::ptrdiff_t>(kSlot))
            << "slot " << i;
    }
    EXPECT_EQ(arena.SlotsOut(), 300u);
}

// Freed slots are taken again before fresh ones, lowest first, whichever bitmap word holds
// them and in whatever order they were freed.
TEST(SlotArenaTest, TakesTheLowestFreedSlotsFirst) {
    engine::SlotArena arena(kSlot);
    std::vector<void*> slots = take(arena, 300);
    // Slots 63 and 64 sit on either side of a multiple of 64.
    void* freed[] = {slots[200], slots[5], slots[64], slots[63]};
    arena.Release(freed, 4);
    EXPECT_EQ(arena.SlotsOut(), 296u);

    // Four slots were freed, so the fifth must be fresh, right after slot 299.
    EXPECT_EQ(take(arena, 5), (std::vector<void*>{slots[5], slots[63], slots[64], slots[200],
                                                  static_cast<char*>(slots[299]) + kSlot}));
}

TEST(SlotArenaTest, AnEarlierChunkIsRefilledBeforeALaterOne) {
    engine::SlotArena arena(kSlot);
    std::vector<void*> first = take(arena, kSlotsPerChunk);
    // The first chunk is now full, so these ten need a second.
    std::vector<void*> second = take(arena, 10);
    EXPECT_EQ(arena.ReservedBytes(), 2u << 20);

    void* freed[] = {second[3], first[kSlotsPerChunk - 1], first[17]};
    arena.Release(freed, 3);
    EXPECT_EQ(take(arena, 3),
              (std::vector<void*>{first[17], first[kSlotsPerChunk - 1], second[3]}));
    EXPECT_EQ(arena.ReservedBytes(), 2u << 20);
    EXPECT_EQ(arena.SlotsOut(), kSlotsPerChunk + 10);
}

} // namespace
