// SPDX-License-Identifier: MIT
#include "engine/KeyedSkipList.h"

#include "bench/BoardComparison.h"
#include "engine/World.h"
#include "tests/engine/BoardFixtures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using OrderedMap = std::map<LPoint, cell>;

testing::AssertionResult sameEntries(const Board& board, const OrderedMap& expected) {
    std::string difference = describeDifference(board, expected);
    if (!difference.empty()) {
        return testing::AssertionFailure() << difference;
    }
    // Walked backwards from the end, the board gives the same entries in reverse.
    std::vector<Place> backwards;
    for (auto it = board.end(); it != board.begin();) {
        --it;
        backwards.emplace_back(it->first.x, it->first.y);
    }
    std::reverse(backwards.begin(), backwards.end());
    if (backwards != placesOf(expected)) {
        return testing::AssertionFailure() << "the backward walk differs";
    }
    return testing::AssertionSuccess();
}

// Places around both ends of a few rows, so that many of them alias one another.
LPoint randomPlace(std::mt19937& random) {
    static const float kColumns[] = {-2, -1, 0, 1, 2, 3, 9997, 9998, 9999, 10000, 10001, 10002};
    float x = kColumns[random() % std::size(kColumns)];
    if (random() % 3 == 0) {
        x = static_cast<float>(random() % 40);
    }
    return LPoint(x, static_cast<float>(random() % 12));
}

Board::iterator randomPosition(Board& board, std::mt19937& random) {
    std::size_t index = random() % (board.size() + 1);
    return std::next(board.begin(), static_cast<std::ptrdiff_t>(index));
}

// Every operation, from random positions, against the standard ordered map with the same
// ordering: the same entries, with the coordinates each was first inserted under, in the same
// order, after every few steps.
TEST(KeyedSkipListTest, BehavesLikeAnOrderedMapWithTheSameOrdering) {
    std::mt19937 random(11);
    Board board;
    OrderedMap expected;
    for (int step = 1; step <= 6000; ++step) {
        const LPoint place = randomPlace(random);
        switch (random() % 6) {
        case 0:
            board[place].increment();
            expected[place].increment();
            break;
        case 1:
        case 2: {
            Board::iterator found = board.FindOrInsertNear(randomPosition(board, random), place);
            found->second.increment();
            auto wanted = expected.try_emplace(place).first;
            wanted->second.increment();
            ASSERT_EQ(found->first.x, wanted->first.x) << "step " << step;
            ASSERT_EQ(found->first.y, wanted->first.y) << "step " << step;
            break;
        }
        case 3:
            ASSERT_EQ(board.erase(place), expected.erase(place)) << "step " << step;
            break;
        case 4:
            if (!board.empty()) {
                std::size_t index = random() % board.size();
                Board::iterator after = board.erase(std::next(board.begin(), long(index)));
                auto expectedAfter = expected.erase(std::next(expected.begin(), long(index)));
                ASSERT_EQ(std::distance(board.begin(), after),
                          std::distance(expected.begin(), expectedAfter));
            }
            break;
        case 5: {
            auto bound = board.lower_bound(place);
            auto expectedBound = expected.lower_bound(place);
            ASSERT_EQ(std::distance(board.begin(), bound),
                      std::distance(expected.begin(), expectedBound))
                << "step " << step;
            ASSERT_EQ(board.contains(place), expected.contains(place));
            break;
        }
        }
        ASSERT_EQ(board.size(), expected.size());
        if (step % 50 == 0) {
            ASSERT_TRUE(sameEntries(board, expected)) << "after step " << step;
        }
    }
}

// Every entry is found from the top of the board, which goes through every level in use: a
// level linked wrong sends some search astray.
testing::AssertionResult everyEntryFound(const Board& board) {
    for (const auto& [place, entry] : board) {
        const auto found = board.find(place);
        if (found == board.end() || found->first.Key() != place.Key()) {
            return testing::AssertionFailure()
                   << "(" << place.x << ", " << place.y << ") is not found from the top";
        }
    }
    return testing::AssertionSuccess();
}

// Places over a few dozen rows and past both ends of them, some aliasing one another: enough
// entries for nodes of five or six levels.
LPoint widePlace(std::mt19937& random) {
    const float x = static_cast<float>(int(random() % 10011) - 5);
    return LPoint(x, static_cast<float>(random() % 30));
}

// The lookups that know which way their key lies from where they start, against the ordered
// map's subscript, with keys that alias others: they find the same entries and insert the same
// ones, and leave a board linked right on every level.
TEST(KeyedSkipListTest, LookupsThatKnowTheirWayFindWhatTheSubscriptFinds) {
    std::mt19937 random(17);
    Board board;
    OrderedMap expected;
    for (int i = 0; i < 400; ++i) {
        const LPoint place = widePlace(random);
        board[place];
        expected[place];
    }
    for (int step = 1; step <= 6000; ++step) {
        const LPoint place = step % 3 == 0 ? randomPlace(random) : widePlace(random);
        const std::size_t index = random() % board.size();
        const Board::iterator from = std::next(board.begin(), long(index));
        Board::iterator found;
        if (from->first.Key() == place.Key())
            found = board.FindOrInsertNear(from, place);
        else if (from->first.Key() > place.Key())
            found = board.FindOrInsertAfter(from, place);
        else
            found = board.FindOrInsertBefore(from, place);
        const auto wanted = expected.try_emplace(place).first;
        found->second.increment();
        wanted->second.increment();
        ASSERT_EQ(found->first.x, wanted->first.x) << "step " << step;
        ASSERT_EQ(found->first.y, wanted->first.y) << "step " << step;
        ASSERT_EQ(board.size(), expected.size()) << "step " << step;
    }
    EXPECT_TRUE(sameEntries(board, expected));
    EXPECT_TRUE(everyEntryFound(board));
}

// A sweep keeps exactly what its test keeps, as the test left it, and relinks every level; its
// copy holds the same, and both boards go on taking and losing entries like any other.
TEST(KeyedSkipListTest, ASweepKeepsWhatItsTestKeepsOnEveryLevel) {
    struct Case {
        const char* what;
        int entries;
        int keepOneIn; // 1: every entry, 0: none
        bool withCopy;
    };
    const Case cases[] = {
        {"a third kept", 5000, 3, false},
        {"a third kept, with a copy", 5000, 3, true},
        {"most kept, with a copy", 5000, 1000, true},
        {"every entry kept", 2000, 1, true},
        {"none kept", 2000, 0, true},
        {"an empty board", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(23);
        Board board;
        OrderedMap kept;
        for (int i = 0; i < c.entries; ++i) {
            const LPoint place = widePlace(random);
            board[place];
            const bool keep = c.keepOneIn == 1 || (c.keepOneIn > 1 && random() % c.keepOneIn != 0);
            // An entry aliased by a later place keeps the first decision, as the board keeps
            // the first coordinates.
            if (!board.find(place)->second.alive) {
                board.find(place)->second.alive = true;
                board.find(place)->second.neighbours = keep ? 1 : 0;
                if (keep)
                    kept[place].neighbours = 7;
            }
        }
        Board copy;
        board.Sweep(
            [](std::pair<const LPoint, cell>& entry) {
                if (entry.second.neighbours == 0)
                    return false;
                entry.second.alive = false;
                entry.second.neighbours = 7;
                return true;
            },
            c.withCopy ? &copy : nullptr);
        EXPECT_TRUE(sameEntries(board, kept));
        EXPECT_TRUE(everyEntryFound(board));
        EXPECT_TRUE(sameEntries(copy, c.withCopy ? kept : OrderedMap()));
        EXPECT_TRUE(everyEntryFound(copy));
        for (Board* swept : {&board, &copy}) {
            OrderedMap expected = c.withCopy || swept == &board ? kept : OrderedMap();
            for (int step = 0; step < 500; ++step) {
                const LPoint place = widePlace(random);
                if (step % 3 == 0) {
                    EXPECT_EQ(swept->erase(place), expected.erase(place));
                } else {
                    const auto start =
                        swept->empty() ? swept->begin() : randomPosition(*swept, random);
                    swept->FindOrInsertNear(start, place);
                    expected.try_emplace(place);
                }
            }
            EXPECT_TRUE(sameEntries(*swept, expected));
            EXPECT_TRUE(everyEntryFound(*swept));
        }
    }
}

std::vector<LPoint> shuffledSquare(int side, unsigned seed) {
    std::vector<LPoint> places;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            places.emplace_back(static_cast<float>(x * 3), static_cast<float>(y * 2));
        }
    }
    std::shuffle(places.begin(), places.end(), std::mt19937(seed));
    return places;
}

// Entries, and positions held on them, stay put while thousands of others come and go.
TEST(KeyedSkipListTest, PositionsStayValidAcrossInsertionsAndErasuresElsewhere) {
    Board board;
    std::vector<Board::iterator> held;
    for (float x = 1; x <= 301; x += 3) {
        Board::iterator position = board.try_emplace(LPoint(x, 41)).first;
        position->second.neighbours = static_cast<int>(x);
        held.push_back(position);
    }
    const std::vector<LPoint> others = shuffledSquare(100, 3);
    for (const LPoint& place : others) {
        board.FindOrInsertNear(held[board.size() % held.size()], place);
    }
    for (std::size_t i = 0; i < others.size(); i += 2) {
        board.erase(others[i]);
    }
    for (const Board::iterator& position : held) {
        EXPECT_EQ(board.find(position->first), position);
        EXPECT_EQ(position->second.neighbours, static_cast<int>(position->first.x));
        // Its neighbours in the order are still its neighbours.
        if (position != board.begin()) {
            EXPECT_LT(std::prev(position)->first, position->first);
        }
        if (std::next(position) != board.end()) {
            EXPECT_LT(position->first, std::next(position)->first);
        }
    }
}

// Copies, moves and swaps keep each board whole, however many levels its nodes reach, and
// every board's memory goes back once the boards are gone.
TEST(KeyedSkipListTest, CopiesMovesAndSwapsKeepEveryBoardWhole) {
    const std::size_t before = Board::BytesInUse();
    {
        Board big;
        OrderedMap expected;
        for (const LPoint& place : shuffledSquare(120, 5)) {
            big[place].alive = true;
            expected[place].alive = true;
        }
        Board copy(big);
        Board moved(std::move(big));
        EXPECT_TRUE(big.empty());
        EXPECT_TRUE(sameEntries(big, OrderedMap()));
        EXPECT_TRUE(sameEntries(moved, expected));
        EXPECT_TRUE(sameEntries(copy, expected));

        Board small = boardOf({{1, 2}, {3, 4}});
        small.swap(moved);
        EXPECT_TRUE(sameEntries(small, expected));
        EXPECT_TRUE(sameEntries(moved, boardOf<OrderedMap>({{1, 2}, {3, 4}})));

        // The moved-from and the swapped boards still take new entries at every level.
        big = std::move(moved);
        big[LPoint(2, 3)].alive = true;
        copy = big;
        EXPECT_TRUE(sameEntries(copy, boardOf<OrderedMap>({{1, 2}, {3, 4}, {2, 3}})));
        moved[LPoint(7, 7)].alive = true;
        EXPECT_TRUE(sameEntries(moved, boardOf<OrderedMap>({{7, 7}})));
        EXPECT_GT(Board::BytesInUse(), before);
    }
    EXPECT_EQ(Board::BytesInUse(), before);
}

// Keys that compare equal are one entry through every way in, whatever the bits of the
// coordinates: negative zero included.
TEST(KeyedSkipListTest, EqualKeysAreOneEntryThroughEveryOperation) {
    Board board;
    board[LPoint(0, 0)].alive = true;
    board[LPoint(10000, 7)].alive = true;
    const LPoint sameAsOrigin(-0.0f, -0.0f);
    const LPoint sameAsFarColumn(0, 8);
    for (int i = 0; i < 500; ++i) {
        board[LPoint(static_cast<float>(i), 3)];
    }
    EXPECT_EQ(board.size(), 502u);
    EXPECT_TRUE(board.contains(sameAsOrigin));
    EXPECT_EQ(board.FindOrInsertNear(board.begin(), sameAsOrigin)->first.x, 0.0f);
    EXPECT_EQ(board.FindOrInsertNear(board.end(), sameAsFarColumn)->first.x, 10000.0f);
    EXPECT_FALSE(board.try_emplace(sameAsFarColumn).second);
    EXPECT_EQ(board.size(), 502u);
    EXPECT_EQ(board.erase(sameAsOrigin), 1u);
    EXPECT_EQ(board.erase(sameAsFarColumn), 1u);
    EXPECT_EQ(board.size(), 500u);
}

// A quarter of the nodes reach a second level, a sixteenth a third, and so on: with fewer, the
// searches would crawl along the bottom level (and every test above would still pass).
TEST(KeyedSkipListTest, NodeHeightsThinOutByAQuarterPerLevel) {
    std::vector<int> perHeight(Board::kMaxHeight + 1, 0);
    for (int i = 0; i < 100000; ++i) {
        ++perHeight[engine::skipListHeight<Board::kMaxHeight>(
            LPoint(float(i % 700), float(i / 700)).Key(), engine::skipListSalt())];
    }
    EXPECT_EQ(perHeight[0], 0);
    for (int height = 1; height <= 6; ++height) {
        // Binomial counts: within five standard deviations.
        const double share = 0.75 / std::pow(4.0, height - 1);
        const double expected = 100000.0 * share;
        EXPECT_NEAR(perHeight[height], expected, 5 * std::sqrt(expected * (1 - share)))
            << "height " << height;
    }
}

// Keys picked so that a hash without the salt (salt 0) keeps every one of them on the bottom
// level: a board of them would be one long list, and each generation step quadratic. With the
// process's salt their nodes climb as any others do, and alike in every board.
TEST(KeyedSkipListTest, KeysPickedToStayLowWithoutTheSaltStillClimb) {
    constexpr std::size_t kKeys = 20000;
    std::vector<LPoint> picked;
    for (int place = 0; picked.size() < kKeys; ++place) {
        const LPoint point(float(place % 10000), float(place / 10000));
        if (engine::skipListHeight<Board::kMaxHeight>(point.Key(), 0) == 1)
            picked.push_back(point);
    }
    Board board;
    for (const LPoint& point : picked)
        board[point];
    const std::vector<std::size_t> perLevel = board.NodesPerLevel();
    ASSERT_EQ(perLevel[0], kKeys);
    // A quarter on the second level and a sixteenth on the third, within ten standard
    // deviations (61 and 34 nodes).
    EXPECT_NEAR(double(perLevel[1]), kKeys / 4.0, 610.0);
    EXPECT_NEAR(double(perLevel[2]), kKeys / 16.0, 340.0);

    Board backwards;
    for (auto point = picked.rbegin(); point != picked.rend(); ++point)
        backwards[*point];
    EXPECT_EQ(backwards.NodesPerLevel(), perLevel);
}

} // namespace
