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

// The board handed on holds what the stepped board held, and the stepped board is now a copy
// equal to it whose entries follow one another in memory as in the order, but where a new
// block of memory starts.
TEST(HandOffTest, LeavesAnEqualBoardLaidOutInKeyOrder) {
    std::mt19937 random(4);
    std::vector<Place> soup;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (random() % 2 == 0)
                soup.emplace_back(float(x), float(y));
    Board world = boardOf(soup);
    for (int generation = 0; generation < 3; ++generation)
        nextGeneration(world);
    const std::vector<Place> stepped = placesOf(world);
    const std::vector<std::uintptr_t> steppedAddresses = addressesOf(world);

    Board handed = takeForHandOff(world);

    EXPECT_EQ(placesOf(handed), stepped);
    EXPECT_EQ(addressesOf(handed), steppedAddresses);
    EXPECT_EQ(placesOf(world), stepped);
    const std::vector<std::uintptr_t> laidOut = addressesOf(world);
    int backwards = 0;
    for (std::size_t i = 1; i < laidOut.size(); ++i)
        backwards += laidOut[i] < laidOut[i - 1] ? 1 : 0;
    EXPECT_LE(backwards, 4) << "of " << laidOut.size() << " entries";
    int steppedBackwards = 0;
    for (std::size_t i = 1; i < steppedAddresses.size(); ++i)
        steppedBackwards += steppedAddresses[i] < steppedAddresses[i - 1] ? 1 : 0;
    EXPECT_GT(steppedBackwards, 100) << "the stepped board was laid out already";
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

} // namespace
