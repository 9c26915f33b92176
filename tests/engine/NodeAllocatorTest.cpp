#include "engine/NodeAllocator.h"

#include "engine/SlotCache.h"
#include "engine/World.h"
#include "tests/support/Watchdog.h"

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Bigger than a board node, so these tests have a pool of their own.
struct Payload {
    double values[9];
};
using PayloadAllocator = engine::NodeAllocator<Payload>;

TEST(NodeAllocatorTest, LiveSlotsAreDistinctAlignedAndReusedOnceFreed) {
    PayloadAllocator allocator;
    // More than a few batches, so slots come from the arena and go back to it.
    std::vector<Payload*> slots;
    for (int i = 0; i < 3000; ++i) {
        slots.push_back(allocator.allocate(1));
        slots.back()->values[8] = i;
    }
    std::set<Payload*> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), slots.size());
    for (Payload* slot : slots) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(Payload), 0u);
    }
    std::size_t reserved = PayloadAllocator::Arena().ReservedBytes();
    for (Payload* slot : slots) {
        allocator.deallocate(slot, 1);
    }
    for (Payload*& slot : slots) {
        slot = allocator.allocate(1);
    }
    EXPECT_EQ(PayloadAllocator::Arena().ReservedBytes(), reserved);
    EXPECT_EQ(std::set<Payload*>(slots.begin(), slots.end()).size(), slots.size());
    for (Payload* slot : slots) {
        allocator.deallocate(slot, 1);
    }
}

// Nodes made one after another go forward in memory (side by side in a fresh pool), so a board
// built in key order is walked in address order. Only a new batch may start lower down.
TEST(NodeAllocatorTest, SuccessiveNodesGoForwardInMemory) {
    Watchdog watchdog(std::chrono::seconds(30));
    constexpr std::size_t kBatch = engine::SlotCache::kBatchSize;
    PayloadAllocator allocator;
    std::vector<Payload*> slots;
    std::thread([&] {
        for (std::size_t i = 0; i < 3 * kBatch; ++i) {
            slots.push_back(allocator.allocate(1));
        }
    }).join();
    for (std::size_t i = 1; i < slots.size(); ++i) {
        if (i % kBatch != 0) {
            ASSERT_GT(slots[i], slots[i - 1]) << "node " << i;
        }
    }
    for (Payload* slot : slots) {
        allocator.deallocate(slot, 1);
    }
}

TEST(NodeAllocatorTest, ArraysBypassThePool) {
    PayloadAllocator allocator;
    std::size_t inUse = PayloadAllocator::Arena().SlotsOut();
    Payload* array = allocator.allocate(4);
    array[3].values[0] = 1;
    EXPECT_EQ(PayloadAllocator::Arena().SlotsOut(), inUse);
    allocator.deallocate(array, 4);
}

// A thread that only frees, and one that allocates and ends: every slot is back afterwards.
TEST(NodeAllocatorTest, SlotsFreedOnAnotherThreadReturnWhenThatThreadEnds) {
    Watchdog watchdog(std::chrono::seconds(30));
    PayloadAllocator allocator;
    std::size_t before = PayloadAllocator::Arena().SlotsOut();

    std::vector<Payload*> slots;
    std::thread([&] {
        for (int i = 0; i < 1000; ++i) {
            slots.push_back(allocator.allocate(1));
        }
    }).join();
    EXPECT_EQ(PayloadAllocator::Arena().SlotsOut(), before + slots.size());

    std::thread([&] {
        for (Payload* slot : slots) {
            allocator.deallocate(slot, 1);
        }
    }).join();
    EXPECT_EQ(PayloadAllocator::Arena().SlotsOut(), before);
}

// A board destroyed as its thread ends, like `world` at exit, gives its memory back.
TEST(NodeAllocatorTest, ABoardDestroyedAsItsThreadEndsGivesItsMemoryBack) {
    Watchdog watchdog(std::chrono::seconds(30));
    std::size_t before = Board::BytesInUse();
    std::thread([] {
        thread_local Board board;
        for (int i = 0; i < 5000; ++i) {
            board[LPoint(static_cast<float>(i % 100), static_cast<float>(i / 100))].alive = true;
        }
    }).join();
    EXPECT_EQ(Board::BytesInUse(), before);
}

// The same at process exit: `world` is destroyed after main.
TEST(NodeAllocatorDeathTest, TheWorldIsDestroyedCleanlyAtExit) {
    EXPECT_EXIT(
        {
            for (int i = 0; i < 5000; ++i) {
                world[LPoint(static_cast<float>(i % 70), static_cast<float>(i / 70))].alive = true;
            }
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

} // namespace
