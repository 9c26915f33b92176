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
    std::size_t filled = 0;
    std::thread([&filled] {
        thread_local Board board;
        for (int i = 0; i < 5000; ++i) {
            board[LPoint(static_cast<float>(i % 100), static_cast<float>(i / 100))].alive = true;
        }
        filled = Board::BytesInUse();
    }).join();
    EXPECT_GT(filled, before);
    EXPECT_EQ(Board::BytesInUse(), before);
}

// The same at process exit: `world` is destroyed after main, when nothing is left to ask how
// much memory it held. The exit status is what this checks: a crash or an abort while the
// board is destroyed would end the child otherwise. Whether that teardown touches memory it
// gave back already is for AddressSanitizer to see.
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
