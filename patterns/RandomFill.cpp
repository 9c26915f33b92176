// SPDX-License-Identifier: MIT
#include "patterns/RandomFill.h"

#include <cstdlib>

namespace {

constexpr int kSpan = 35;
constexpr int kOffset = 2;

} // namespace

int drawCoordinate(unsigned seed) {
    std::srand(seed);
    return std::rand() % kSpan + kOffset;
}
