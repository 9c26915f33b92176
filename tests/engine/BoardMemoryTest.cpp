// SPDX-License-Identifier: MIT
// Where a board's memory goes when the board is destroyed late: as its thread ends, or after
// main, as `world` is.

#include "engine/World.h"
#include "tests/support/Watchdog.h"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A board destroyed as its thread ends, like `world` at exit, gives its memory back.
TEST(BoardMemoryTest, ABoardDestroyedAsItsThreadEndsGivesItsMemoryBack) {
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
TEST(BoardMemoryDeathTest, TheWorldIsDestroyedCleanlyAtExit) {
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
