// SPDX-License-Identifier: MIT
#include "view/PatternCells.h"

#include "engine/BoardProtocol.h"
#include "view/BoardEdit.h"
#include "view/LView.h"

#include <algorithm>

namespace {

// The moved cells in board order. Cells in pattern order (by row, then column) within the
// board square are in ascending key order, so reversed they mostly need no sorting.
std::vector<LPoint> inBoardOrder(std::span<const CellPlace> cells, CellPlace offset) {
    std::vector<LPoint> points;
    points.reserve(cells.size());
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        points.emplace_back(float(it->x + offset.x), float(it->y + offset.y));
    if (!std::is_sorted(points.begin(), points.end()))
        std::stable_sort(points.begin(), points.end());
    return points;
}

} // namespace

void placeCells(LView* view, std::span<const CellPlace> cells, CellPlace offset) {
    // Sorted before the edit, so that the compute thread waits only for the placing itself.
    const std::vector<LPoint> points = inBoardOrder(cells, offset);
    BoardEdit edit(view);
    if (edit.Holds())
        edit.MakeAliveInBoardOrder(points);
}

void replaceBoardWith(LView* view, std::span<const CellPlace> cells, CellPlace offset) {
    const std::vector<LPoint> points = inBoardOrder(cells, offset);
    BoardEdit edit(view);
    if (edit.Holds() && edit.EraseAll())
        edit.MakeAliveInBoardOrder(points);
}

std::vector<CellPlace> shownCells(LView* view) {
    std::vector<CellPlace> cells;
    if (boardGone || !acquireUnlessQuitting(life_sem))
        return cells;
    cells.reserve(view->viewWorld.size());
    for (const auto& [point, entry] : view->viewWorld)
        cells.push_back({std::int32_t(point.x), std::int32_t(point.y)});
    release_sem(life_sem);
    return cells;
}
