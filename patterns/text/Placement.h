// SPDX-License-Identifier: MIT
#pragma once

// Whether a pattern fits where it is to be placed.

#include "patterns/text/CellPlace.h"

#include <optional>
#include <span>
#include <string>

// Nothing when the cells, moved so that the top-left of their bounding box lands on
// `topLeft`, all stay within 0..10000 on both axes; otherwise why they do not, worded for the
// user. No cells always fit.
std::optional<std::string> placementRefusal(std::span<const CellPlace> cells, CellPlace topLeft);
