// SPDX-License-Identifier: MIT
#include "engine/Generation.h"
#include "engine/World.h"
#include "tests/engine/BoardFixtures.h"
#include "tests/support/Watchdog.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A hand-over queue, so that boards made on one thread are destroyed on another.
class BoardQueue {
public:
    void Put(Board board) {
        {
            std::lock_guard<std::mutex> lock(fLock);
            fBoards.push_back(std::move(board));
        }
        fReady.notify_one();
    }

    // Waits for a board; empty once every producer has finished and the queue is drained.
    std::optional<Board> Take() {
        std::unique_lock<std::mutex> lock(fLock);
        fReady.wait(lock, [this] { return !fBoards.empty() || fProducers == 0; });
        if (fBoards.empty()) {
            return std::nullopt;
        }
        Board board = std::move(fBoards.front());
        fBoards.pop_front();
        return board;
    }

    void AddProducer() {
        std::lock_guard<std::mutex> lock(fLock);
        ++fProducers;
    }

    void ProducerDone() {
        {
            std::lock_guard<std::mutex> lock(fLock);
            --fProducers;
        }
        fReady.notify_all();
    }

private:
    std::mutex fLock;
    std::condition_variable fReady;
    std::deque<Board> fBoards;
    int fProducers = 0;
};

// Four threads, as in the running program, copy a shared board, step their copies, assign and
// destroy boards and hand some to a consumer thread that frees them: every result must match
// the one computed alone, and every node must be back in the pool when they are done.
TEST(BoardThreadsTest, BoardsAreCopiedChangedAndDestroyedOnSeveralThreadsAtOnce) {
    Watchdog watchdog(std::chrono::seconds(120));
    constexpr int kWorkers = 3;
    constexpr int kRounds = 40;
    constexpr int kGenerations = 6;

    std::vector<Place> soup;
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 40; ++column) {
            if ((row * 7 + column * 13) % 5 < 2) {
                soup.emplace_back(static_cast<float>(column), static_cast<float>(row));
            }
        }
    }
    const Board source = boardOf(soup);
    Board expected = source;
    for (int i = 0; i < kGenerations; ++i) {
        nextGeneration(expected);
    }
    const std::vector<Place> expectedPlaces = placesOf(expected);

    std::size_t before = Board::BytesInUse();

    BoardQueue handedOver;
    std::vector<int> mismatches(kWorkers, 0);
    std::vector<std::thread> threads;
    for (int worker = 0; worker < kWorkers; ++worker) {
        handedOver.AddProducer();
        threads.emplace_back([&, worker] {
            Board kept;
            for (int round = 0; round < kRounds; ++round) {
                Board copy(source);
                for (int i = 0; i < kGenerations; ++i) {
                    nextGeneration(copy);
                }
                if (placesOf(copy) != expectedPlaces) {
                    ++mismatches[worker];
                }
                kept = copy;
                kept.erase(kept.begin());
                handedOver.Put(std::move(copy));
            }
            handedOver.ProducerDone();
        });
    }
    std::size_t consumed = 0;
    threads.emplace_back([&] {
        while (std::optional<Board> board = handedOver.Take()) {
            if (placesOf(*board) == expectedPlaces) {
                ++consumed;
            }
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(mismatches, std::vector<int>(kWorkers, 0));
    EXPECT_EQ(consumed, static_cast<std::size_t>(kWorkers * kRounds));
    EXPECT_EQ(Board::BytesInUse(), before);
}

} // namespace
