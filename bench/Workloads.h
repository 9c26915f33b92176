// SPDX-License-Identifier: MIT
#pragma once

// The named starting boards of the benchmark, as cell lists, so that the engine's board and
// the reference board are built from the same cells in the same order.

#include "engine/World.h"

#include <string>
#include <vector>

struct Workload {
    std::string name;
    std::vector<LPoint> cells;
    int generations;
};

// The R-pentomino at (5000, 5000), run until it settles at generation 1103.
Workload rPentominoWorkload();
// The 36-cell Gosper glider gun at (100, 100), firing south-east for 5000 generations.
Workload gosperGunWorkload();
// A 1000 x 1000 square at (4000, 4000), each cell alive with probability 1/2, 100 generations.
Workload soupWorkload();
// A square at (4000, 4000) sized for 1 000 000 live cells at density 0.35 (1690 x 1690), 100
// generations: a board far larger than the caches.
Workload millionSoupWorkload();
// The acorn at (5000, 5000), run until it settles at generation 5206.
Workload acornWorkload();
// 10 000 blinkers at random places over the whole square, 100 generations.
Workload sparseWorkload();
// `count` distinct random places in the square, inserted in random order.
std::vector<LPoint> scatteredPlaces(int count);
