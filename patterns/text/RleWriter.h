// SPDX-License-Identifier: MIT
#pragma once

// Writing cells as RLE, the text a copy of the board puts on the clipboard.

#include "patterns/text/CellPlace.h"

#include <span>
#include <string>

// A "#CXRLE Pos=X,Y" line naming the top-left of the cells' bounding box, the header
// "x = W, y = H, rule = B3/S23", then the runs in lines of at most 70 characters, the last
// one ending with '!'. Cells may come in any order and more than once. No cells give only
// "x = 0, y = 0, rule = B3/S23" and "!". Every line ends with a line feed.
std::string writeRle(std::span<const CellPlace> cells);
