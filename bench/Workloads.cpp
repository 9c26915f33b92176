// SPDX-License-Identifier: MIT
#include "bench/Workloads.h"

#include <random>
#include <set>
#include <utility>

namespace {

// Fixed seeds: every run and both implementations start from the same boards.
constexpr unsigned kSoupSeed = 20240601;
constexpr unsigned kSparseSeed = 7;
constexpr unsigned kScatterSeed = 99;

std::vector<LPoint> placed(const std::vector<std::pair<int, int>>& shape, float left, float top) {
    std::vector<LPoint> cells;
    for (auto [x, y] : shape) {
        cells.emplace_back(left + static_cast<float>(x), top + static_cast<float>(y));
    }
    return cells;
}

} // namespace

Workload rPentominoWorkload() {
    return {"RPentomino", placed({{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}}, 5000, 5000), 1103};
}

Workload gosperGunWorkload() {
    const std::vector<std::pair<int, int>> gun = {
        {24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2}, {35, 2},
        {11, 3}, {15, 3}, {20, 3}, {21, 3}, {34, 3}, {35, 3}, {0, 4},  {1, 4},  {10, 4},
        {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5}, {14, 5}, {16, 5}, {17, 5},
        {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6}, {11, 7}, {15, 7}, {12, 8}, {13, 8}};
    return {"GosperGun", placed(gun, 100, 100), 5000};
}

Workload soupWorkload() {
    std::mt19937 random(kSoupSeed);
    std::vector<LPoint> cells;
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1000; ++x) {
            // One draw per cell, row by row, with the lowest bit deciding. The order of the loops
            // is part of the board: swapping them would give other cells from the same seed.
            if (random() & 1u) {
                cells.emplace_back(4000.0f + static_cast<float>(x),
                                   4000.0f + static_cast<float>(y));
            }
        }
    }
    return {"Soup", std::move(cells), 100};
}

Workload millionSoupWorkload() {
    std::mt19937 random(kSoupSeed);
    std::bernoulli_distribution alive(0.35);
    std::vector<LPoint> cells;
    for (int y = 0; y < 1690; ++y) {
        for (int x = 0; x < 1690; ++x) {
            if (alive(random)) {
                cells.emplace_back(4000.0f + static_cast<float>(x),
                                   4000.0f + static_cast<float>(y));
            }
        }
    }
    return {"MillionSoup", std::move(cells), 100};
}

Workload acornWorkload() {
    return {"Acorn", placed({{1, 0}, {3, 1}, {0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 2}}, 5000, 5000),
            5206};
}

Workload sparseWorkload() {
    std::mt19937 random(kSparseSeed);
    // A blinker reaches two cells to the right of its column, so the largest draw, 9998, ends
    // exactly on the last column, 10000.
    std::uniform_int_distribution<int> column(0, 9998);
    std::uniform_int_distribution<int> row(0, 10000);
    std::vector<LPoint> cells;
    for (int i = 0; i < 10000; ++i) {
        float x = static_cast<float>(column(random));
        float y = static_cast<float>(row(random));
        for (float dx : {0.0f, 1.0f, 2.0f}) {
            cells.emplace_back(x + dx, y);
        }
    }
    return {"Sparse", std::move(cells), 100};
}

std::vector<LPoint> scatteredPlaces(int count) {
    std::mt19937 random(kScatterSeed);
    std::uniform_int_distribution<int> coordinate(0, 9999);
    std::set<std::pair<int, int>> taken;
    std::vector<LPoint> places;
    // A place drawn before is skipped and drawn again, so count must not exceed the 10000 x 10000
    // places there are, or the loop never ends.
    while (static_cast<int>(places.size()) < count) {
        int x = coordinate(random);
        int y = coordinate(random);
        if (taken.emplace(x, y).second) {
            places.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    return places;
}
