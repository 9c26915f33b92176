// SPDX-License-Identifier: MIT
#pragma once

// The board as the board view shows it below 5 pixels a cell: painted into a picture of the
// area being drawn, which the view then shows with one DrawBitmap, instead of a FillRect per
// entry. Below 5 pixels a cell is its z x z pixels; at 1:N a pixel takes the cells' colour when
// any entry lies in its block.
//
// Pure: the caller holds the lock that guards the board (life_sem for viewWorld) and owns the
// picture.

#include "engine/BoardFacts.h"
#include "engine/World.h"
#include "platform/interface/Bitmap.h"

#include <memory>

// A picture of `area` (view coordinates, whole pixels): its pixel (0, 0) is area's left-top.
// The picture is made anew only when its size changes.
void fitPicture(std::unique_ptr<BBitmap>& picture, BRect area);

// Paints the picture in `background`, then every entry of the board that meets its area in
// `cells`.
void paintSmallScale(BBitmap& picture, BPoint areaLeftTop, const Board& board, BoardScale scale,
                     rgb_color background, rgb_color cells);
