// SPDX-License-Identifier: MIT
#include "view/BoardEdit.h"

#include "engine/BoardProtocol.h"
#include "view/LView.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace {

// Cells made alive a batch at a time, so that a quit that begins meanwhile is seen soon.
constexpr std::size_t kCellsPerBatch = 4096;

// Makes each cell alive, starting each search where the last cell was found; noted in `log`
// when there is one.
void makeAliveFrom(Board& board, Board::iterator& near, std::span<const LPoint> points,
                   ChangeLog* log) {
    for (const LPoint& point : points) {
        near = log != nullptr ? log->EntryToMakeAliveNear(board, near, point)
                              : board.FindOrInsertNear(near, point);
        near->second.makeAlive();
    }
}

// Changes of more entries than this reach viewWorld as a fresh copy of world, made outside
// life_sem, rather than one by one under it.
constexpr std::size_t kChangesInPlace = 65536;

} // namespace

BoardEdit::BoardEdit(LView* view, Redraw redraw, Lines lines, Recording recording)
    : fView(view), fHolds(acquireUnlessQuitting(compute_sem)), fRedraw(redraw),
      fGenerationBefore(fHolds ? worldGeneration : 0),
      fRecorded(recording == Recording::AsAChange) {
    if (fHolds && lines == Lines::Gathered)
        fLines.emplace(platform::LineWriter::StandardOutput());
}

BoardEdit::~BoardEdit() {
    if (!fHolds)
        return;
    if (fRecorded)
        history.RecordEdit(fLog.Take(), fGenerationBefore, worldGeneration, fDropped);
    // The edit's lines are queued before the drawing it asks for can write its own.
    fLines.reset();
    switch (fRedraw) {
    case Redraw::WholeView:
        redrawBoardView(fView);
        break;
    case Redraw::OneArea:
        if (!boardGone)
            fView->Invalidate(fArea);
        break;
    case Redraw::Nothing:
        break;
    }
    release_sem(compute_sem);
}

template <typename Change>
bool BoardEdit::ChangeViewWorld(const Change& change) {
    // A view that is gone counts as success, so world goes on changing alone.
    if (boardGone)
        return true;
    if (!acquireUnlessQuitting(life_sem))
        return false;
    change(fView->viewWorld);
    release_sem(life_sem);
    return true;
}

bool BoardEdit::MakeAlive(const LPoint& point) {
    cell& entry = fRecorded ? fLog.EntryToMakeAlive(world, point) : world[point];
    entry.makeAlive();
    return ChangeViewWorld([&](Board& shown) { shown[point].makeAlive(); });
}

bool BoardEdit::MakeAliveInBoardOrder(std::span<const LPoint> points) {
    assert(std::is_sorted(points.begin(), points.end()) && "cells must come in board order");
    if (points.empty())
        return true;
    if (fRecorded)
        fLog.Reserve(points.size());
    Board::iterator nearInWorld = world.lower_bound(points.front());
    std::optional<Board::iterator> nearShown;
    for (std::size_t start = 0; start < points.size(); start += kCellsPerBatch) {
        if (quitting)
            return false;
        const std::span<const LPoint> batch =
            points.subspan(start, std::min(kCellsPerBatch, points.size() - start));
        makeAliveFrom(world, nearInWorld, batch, fRecorded ? &fLog : nullptr);
        const bool changed = ChangeViewWorld([&](Board& shown) {
            if (!nearShown)
                nearShown = shown.lower_bound(points.front());
            makeAliveFrom(shown, *nearShown, batch, nullptr);
        });
        if (!changed)
            return false;
    }
    return true;
}

bool BoardEdit::Erase(const LPoint& point) {
    if (fRecorded)
        fLog.Erase(world, point);
    else
        world.erase(point);
    const bool emptied = world.empty();
    if (emptied)
        worldGeneration = 0;
    return ChangeViewWorld([&](Board& shown) {
        shown.erase(point);
        if (emptied)
            fView->viewGeneration = 0;
    });
}

bool BoardEdit::EraseAll() {
    if (fRecorded)
        fFormerBoards.push_back(fLog.TakeAll(world));
    else
        fFormerBoards.emplace_back().swap(world);
    worldGeneration = 0;
    Board& shownBefore = fFormerBoards.emplace_back();
    return ChangeViewWorld([&](Board& shown) {
        shown.swap(shownBefore);
        fView->viewGeneration = 0;
    });
}

bool BoardEdit::Restore(const BoardHistory::Restore& restore) {
    fRecorded = false;
    fRedraw = Redraw::WholeView;
    fFormerBoards.push_back(applyRestore(world, restore));
    worldGeneration = restore.generation;
    if (!restore.wholeBoard && restore.remove->size() + restore.insert->size() <= kChangesInPlace) {
        return ChangeViewWorld([&](Board& shown) {
            applyRestore(shown, restore);
            fView->viewGeneration = restore.generation;
        });
    }
    // Copied outside life_sem, so that a drawing waits only for the swap.
    Board& shown = fFormerBoards.emplace_back(world);
    return ChangeViewWorld([&](Board& view) {
        view.swap(shown);
        fView->viewGeneration = restore.generation;
    });
}

void BoardEdit::RedrawArea(BRect area) {
    fRedraw = Redraw::OneArea;
    fArea = area;
}

void redrawBoardView(LView* view) {
    if (!boardGone)
        view->Invalidate();
}
