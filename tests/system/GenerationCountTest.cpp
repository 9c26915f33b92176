// SPDX-License-Identifier: MIT
// The generation count: one more for each generation, stepped or run, handed to the board
// view with its board; 0 again after an edit that leaves the board empty, and only then.

#include "engine/Generation.h"
#include "platform/interface/Button.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

const Cells kGlider = {{21, 20}, {22, 21}, {20, 22}, {21, 22}, {22, 22}};
const Cells kBlock = {{30, 30}, {31, 30}, {30, 31}, {31, 31}};

// `start` after `generations` generations.
Cells afterGenerations(const Cells& start, std::uint64_t generations) {
    Board board = boardOf(start);
    for (std::uint64_t g = 0; g < generations; ++g)
        nextGeneration(board);
    return cellsOf(board);
}

class GenerationCountTest : public MoxcelTest {
protected:
    // Both counts, which must agree once nothing runs.
    void ExpectCounts(std::uint64_t expected) {
        EXPECT_EQ(WorldCount(), expected);
        EXPECT_EQ(ViewCount(), expected);
    }
};

TEST_F(GenerationCountTest, EachSpaceCountsOneGeneration) {
    SetBoard(kGlider);
    ExpectCounts(0);
    for (std::uint64_t expected = 1; expected <= 5; ++expected) {
        ASSERT_TRUE(TypeToBoard(B_SPACE));
        ExpectCounts(expected);
        EXPECT_EQ(cellsOf(ViewWorld()), afterGenerations(kGlider, expected));
    }
}

TEST_F(GenerationCountTest, ARunCountsEveryGenerationItHandsOff) {
    SetBoard(kGlider);
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    // The glider moves on at every generation, so the board shown tells which one it is.
    ASSERT_TRUE(display.WaitUntil([&] { return ViewCount() >= 4; }));
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    const std::uint64_t count = WorldCount();
    EXPECT_EQ(ViewCount(), count);
    EXPECT_EQ(cellsOf(ViewWorld()), afterGenerations(kGlider, count));
    EXPECT_EQ(cellsOf(World()), afterGenerations(kGlider, count));
}

TEST_F(GenerationCountTest, OnlyAnEditThatEmptiesTheBoardStartsTheCountAgain) {
    SetBoard(kBlock);
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    // A pattern dropped on the board adds cells and keeps the count.
    ASSERT_TRUE(display.Server().InjectDrop(CellCentre(5, 5), {{}, "#Life 1.06\n0 0\n"}));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(cellsOf(World()).count({5, 5}), 1u);
    ExpectCounts(2);

    // The lone cell dies: a generation that leaves the block keeps counting.
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    ExpectCounts(3);
    const Cells block(kBlock);
    int left = int(block.size());
    for (auto [x, y] : block) {
        display.Click(CellCentre(x, y), B_SECONDARY_MOUSE_BUTTON);
        ASSERT_TRUE(Settle());
        --left;
        SCOPED_TRACE(::testing::Message() << left << " cells left");
        ExpectCounts(left > 0 ? 3 : 0);
    }
}

TEST_F(GenerationCountTest, AGenerationThatEmptiesTheBoardKeepsCounting) {
    SetBoard({{40, 40}});
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    ASSERT_TRUE(cellsOf(World()).empty());
    ExpectCounts(1);
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    ExpectCounts(2);
}

} // namespace
} // namespace system_test
