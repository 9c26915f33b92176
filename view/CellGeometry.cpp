// SPDX-License-Identifier: MIT
#include "view/CellGeometry.h"

#include <cmath>

namespace {

// The cell under one pointer coordinate.
float cellAlong(float pixel, BoardScale scale) {
    if (scale.cells > 1)
        return std::floor(pixel) * float(scale.cells);
    if (scale.pixels < kSmallestZoom)
        return std::floor(pixel / float(scale.pixels));
    return float(int32(pixel - 1) / scale.pixels);
}

} // namespace

BRect cellRect(const LPoint& cell, BoardScale scale, bool gridLines) {
    if (scale.cells > 1) {
        const float n = float(scale.cells);
        const float left = std::floor(cell.x / n), top = std::floor(cell.y / n);
        return BRect(left, top, left, top);
    }
    const float z = float(scale.pixels);
    const float left = cell.x * z;
    const float top = cell.y * z;
    if (scale.pixels < kSmallestZoom)
        return BRect(left, top, left + z - 1, top + z - 1);
    if (gridLines)
        return BRect(left + 1, top + 1, left + z - 1, top + z - 1);
    return BRect(left, top, left + z, top + z);
}

LPoint cellAt(BPoint where, BoardScale scale) {
    return LPoint(cellAlong(where.x, scale), cellAlong(where.y, scale));
}

float boardPixels(BoardScale scale) {
    if (scale.cells > 1)
        return float(kBoardLastLine / scale.cells + 1);
    const float pixels = float(kBoardCellsOnASide * scale.pixels);
    return scale.AllowsGrid() ? pixels + 1 : pixels;
}

double boardPositionAt(float pixel, BoardScale scale) {
    return double(pixel) * scale.cells / scale.pixels;
}

float pixelOfBoardPosition(double position, BoardScale scale) {
    return float(position * scale.pixels / scale.cells);
}
