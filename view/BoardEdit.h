// SPDX-License-Identifier: MIT
#pragma once

// One edit of both boards: world and the board view's viewWorld change together, cell by cell,
// and one redraw follows at the end. The random fill, the clearing, the built-in patterns,
// mouse editing and a single generation step are edits, and so is any placement of many cells.
//
// The edit holds compute_sem from its construction to its end, taken the quitting-aware way
// (Holds() says whether it was had), and takes life_sem, the same way, around each change of
// viewWorld only. It never touches a board view that is gone. A change that finds quitting
// begun returns false, and the caller stops there. When the edit ends it asks for the redraw
// its caller named (the whole view, one area, or nothing), which never waits for the board
// window's thread, and then gives back compute_sem. It never locks the board window, so any
// thread may edit, even while the board window's thread waits for compute_sem in a gesture.
// Owned by the thread that made it; a change costs a lookup in each board (many cells in board
// order cost a step from one to the next) and no allocation beyond the boards' own.
//
// The lines its thread writes during the edit ("MAKING ALIVE") are gathered and handed to the
// output's writer in chunks, the last before the redraw is asked for; a mouse gesture, whose
// cells come at the pace of the hand, lets each line go as it is written.
//
// What the edit changes in world is noted as it goes (ChangeLog) and becomes one entry of the
// board's history when it ends, before compute_sem is given back; a change of nothing leaves
// the history as it was. A restore from the history (Restore) is no edit of its own and is not
// noted. What the history and the restore let go of is freed after compute_sem is given back.

#include "engine/BoardHistory.h"
#include "engine/ChangeLog.h"
#include "engine/World.h"
#include "platform/support/LineWriter.h"
#include "platform/values/Rect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class LView;

class BoardEdit {
public:
    enum class Redraw { WholeView, OneArea, Nothing };
    enum class Lines { Gathered, OneByOne };
    // An edit is a change of the history; one that is not notes nothing: the Space step, which
    // the history keeps as a whole board, and a placing that measures what the recording costs.
    enum class Recording { AsAChange, Not };

    explicit BoardEdit(LView* view, Redraw redraw = Redraw::WholeView,
                       Lines lines = Lines::Gathered, Recording recording = Recording::AsAChange);
    ~BoardEdit();
    BoardEdit(const BoardEdit&) = delete;
    BoardEdit& operator=(const BoardEdit&) = delete;

    // Whether the edit holds compute_sem; without it, it changes nothing and redraws nothing.
    bool Holds() const { return fHolds; }

    // The cell made alive (found or added, then makeAlive()) in world, then in viewWorld.
    bool MakeAlive(const LPoint& point);
    // The same for many cells, which come in board order (Board's operator<): each board is
    // walked once from cell to cell instead of searched from its top for each, and viewWorld
    // is changed a batch of cells at a time under life_sem. False once quitting has begun.
    bool MakeAliveInBoardOrder(std::span<const LPoint> points);
    // The cell's entry erased from world, then from viewWorld; an absent one is passed over.
    // Once world is empty its generation count starts again from 0, in both boards' counts.
    bool Erase(const LPoint& point);
    // Every entry of both boards erased, wherever it lies; the count starts again from 0.
    bool EraseAll();
    // Puts back what the history gives: world and its count change, then viewWorld becomes a
    // copy of world (or takes the same few changes) with the count, and the whole view is
    // redrawn at the end. Not noted as a change: the history has recorded it itself.
    bool Restore(const BoardHistory::Restore& restore);
    // What the history lets go of during the edit, freed once compute_sem is given back.
    BoardHistory::Dropped& Dropped() { return fDropped; }

    // From now on the end redraws only `area`, in the view's coordinates.
    void RedrawArea(BRect area);

private:
    // Runs `change` on viewWorld under life_sem; true when it ran or the view is gone.
    template <typename Change>
    bool ChangeViewWorld(const Change& change);

    // Freed after the destructor has given back compute_sem.
    BoardHistory::Dropped fDropped;
    std::vector<Board> fFormerBoards;

    LView* const fView;
    const bool fHolds;
    Redraw fRedraw;
    BRect fArea;
    std::optional<platform::LineWriter::Batch> fLines;
    // world's count when the edit began, and what it changed.
    const std::uint64_t fGenerationBefore;
    ChangeLog fLog;
    // Whether the edit is recorded as a change of its own: not when it is a restore.
    bool fRecorded;
};

// Queues a redraw of the whole board view, unless it is gone, and returns at once: the board
// window's thread may be waiting for the compute_sem that the caller holds.
void redrawBoardView(LView* view);
