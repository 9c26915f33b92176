// SPDX-License-Identifier: MIT
#include "engine/HandOff.h"

#include "engine/Generation.h"
#include "tests/engine/BoardFixtures.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::uintptr_t> addressesOf(const Board& board) {
    std::vector<std::uintptr_t> addresses;
    for (const auto& entry : board)
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&entry));
    return addresses;
}

std::vector<Place> soup(int side, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Place> cells;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (random() % 2 == 0)
                cells.emplace_back(float(x), float(y));
    return cells;
}

// How often an entry lies before the one ahead of it in the order, in memory.
int stepsBack(const std::vector<std::uintptr_t>& addresses) {
    int backwards = 0;
    for (std::size_t i = 1; i < addresses.size(); ++i)
        backwards += addresses[i] < addresses[i - 1] ? 1 : 0;
    return backwards;
}

// The board handed on holds what the stepped board held, and the stepped board is now a copy
// equal to it whose entries follow one another in memory as in the order, but where a new
// block of memory starts.
TEST(HandOffTest, LeavesAnEqualBoardLaidOutInKeyOrder) {
    Board world = boardOf(soup(120, 4));
    for (int generation = 0; generation < 3; ++generation)
        nextGeneration(world);
    const std::vector<Place> stepped = placesOf(world);
    const std::vector<std::uintptr_t> steppedAddresses = addressesOf(world);

    Board handed = takeForHandOff(world);

    EXPECT_EQ(placesOf(handed), stepped);
    EXPECT_EQ(addressesOf(handed), steppedAddresses);
    EXPECT_EQ(placesOf(world), stepped);
    EXPECT_LE(stepsBack(addressesOf(world)), 4) << "of " << stepped.size() << " entries";
    EXPECT_GT(stepsBack(steppedAddresses), 100) << "the stepped board was laid out already";
}

// Plays the application: keeps what it is given as the view's board and count, and how it was
// to wait.
class ViewStandIn : public HandOffReceiver {
public:
    void display(Board& board, std::uint64_t generation, LifeWait wait) override {
        shown.swap(board);
        generations.push_back(generation);
        waits.push_back(wait);
    }
    Board shown;
    std::vector<std::uint64_t> generations;
    std::vector<LifeWait> waits;
};

// The one generation with its hand-off: the view gets the stepped board and its count, world
// an equal copy, and the caller what the view showed before, for each way of waiting.
TEST(HandOffTest, MakeGenerationHandsTheSteppedBoardToTheReceiver) {
    const std::vector<Place> blinker = {{5, 5}, {6, 5}, {7, 5}};
    const std::vector<Place> turned = {{6, 6}, {6, 5}, {6, 4}};
    ViewStandIn view;
    Board world = boardOf(blinker);
    std::uint64_t generation = 7;
    view.shown = boardOf({{1, 1}});

    Board before = makeGeneration(world, generation, view, LifeWait::UnlessQuitting);
    EXPECT_EQ(placesOf(before), (std::vector<Place>{{1, 1}}));
    EXPECT_EQ(placesOf(view.shown), turned);
    EXPECT_EQ(placesOf(world), turned);

    before = makeGeneration(world, generation, view, LifeWait::ForGood);
    EXPECT_EQ(placesOf(before), turned);
    EXPECT_EQ(placesOf(view.shown), placesOf(boardOf(blinker)));

    // A hand-off alone steps nothing.
    before = handOff(world, generation, view, LifeWait::UnlessQuitting);
    EXPECT_EQ(placesOf(view.shown), placesOf(boardOf(blinker)));
    EXPECT_EQ(placesOf(world), placesOf(boardOf(blinker)));
    EXPECT_EQ(generation, 9u);
    EXPECT_EQ(view.generations, (std::vector<std::uint64_t>{8, 9, 9}));
    EXPECT_EQ(view.waits, (std::vector<LifeWait>{LifeWait::UnlessQuitting, LifeWait::ForGood,
                                                 LifeWait::UnlessQuitting}));
}

// A generation made for a hand-off lays world out as the hand-off's copy did, within its
// second pass; the view gets the nodes the step kept, and both hold the plain step's board.
TEST(HandOffTest, AGenerationForAHandOffLeavesWorldLaidOut) {
    Board world = boardOf(soup(120, 5));
    Board plain = boardOf(soup(120, 5));
    ViewStandIn view;
    std::uint64_t generation = 0;
    for (int step = 0; step < 3; ++step) {
        nextGeneration(plain);
        Board before = makeGeneration(world, generation, view, LifeWait::UnlessQuitting);
    }
    EXPECT_EQ(placesOf(world), placesOf(plain));
    EXPECT_EQ(placesOf(view.shown), placesOf(plain));
    EXPECT_LE(stepsBack(addressesOf(world)), 4) << "of " << world.size() << " entries";
    EXPECT_GT(stepsBack(addressesOf(view.shown)), 100) << "the view got a laid-out board";
}

} // namespace
