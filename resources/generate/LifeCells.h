// SPDX-License-Identifier: MIT
#pragma once

// A few live cells and the Life rule, for drawing patterns that really move as they should.

#include "platform/support/SupportDefs.h"

#include <set>
#include <utility>

namespace generate {

// Live cells as (column, row); rows grow downwards.
using LifeCells = std::set<std::pair<int32, int32>>;

// A glider heading down and to the right, in the three-by-three square at the origin.
LifeCells Glider();

// The next generation under the usual rule: born with three neighbours, kept with two or three.
LifeCells NextGeneration(const LifeCells& cells);

// Mirrored left to right within the columns 0 to `lastColumn`.
LifeCells Mirrored(const LifeCells& cells, int32 lastColumn);

} // namespace generate
