// SPDX-License-Identifier: MIT
#include "view/CellGeometry.h"

BRect cellRect(const LPoint& cell, int32 zoom, bool gridLines) {
    const float z = float(zoom);
    const float left = cell.x * z;
    const float top = cell.y * z;
    if (gridLines)
        return BRect(left + 1, top + 1, left + z - 1, top + z - 1);
    return BRect(left, top, left + z, top + z);
}

LPoint cellAt(BPoint where, int32 zoom) {
    const int32 column = int32(where.x - 1) / zoom;
    const int32 row = int32(where.y - 1) / zoom;
    return LPoint(float(column), float(row));
}
