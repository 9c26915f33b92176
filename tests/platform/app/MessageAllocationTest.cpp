// SPDX-License-Identifier: MIT
// Posting a bare code must cost one allocation, the queued message; this program counts the
// calling thread's allocations by replacing the global operator new.

#include "platform/app/Looper.h"
#include "platform/app/Messenger.h"

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

namespace {
thread_local long tAllocations = 0;
}

void* operator new(std::size_t size) {
    tAllocations++;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// Allocations made by `action` on this thread.
template <typename Action>
long CountAllocations(Action action) {
    long before = tAllocations;
    action();
    return tAllocations - before;
}

TEST(MessageAllocationTest, CopyingAMessageWithoutFieldsAllocatesNothing) {
    BMessage original('code');
    EXPECT_EQ(CountAllocations([&] {
                  BMessage copy(original);
                  BMessage assigned;
                  assigned = copy;
              }),
              0);
}

TEST(MessageAllocationTest, PostingACodeAllocatesOnlyTheQueuedMessage) {
    // Not running, so the messages stay queued and the queue's own bookkeeping shows.
    BLooper looper("idle");
    BMessenger messenger(&looper);
    for (int i = 0; i < 100; i++) {
        EXPECT_EQ(CountAllocations([&] { looper.PostMessage('code'); }), 1);
        EXPECT_EQ(CountAllocations([&] { messenger.SendMessage('code'); }), 1);
    }
    EXPECT_EQ(looper.MessageQueue()->CountMessages(), 200);
}

} // namespace
