// SPDX-License-Identifier: MIT
#pragma once

// What one edit changes in world, noted as it goes and summed up at its end: the entries whose
// key it touched, as they were before it and as they are after it. An entry touched twice (made
// alive, then erased by the same gesture) counts once, from how it was first to how it is last,
// and one that ends as it began is left out. Undoing the edit takes out the entries it left and
// puts back those it found; redoing it does the opposite (replaceEntries).
//
// Owned by the edit that notes into it, on that edit's thread.

#include "engine/SavedCells.h"

#include <cstdint>
#include <vector>

// The entries an edit changed, as they were before it and as they are after it, both in board
// order; a key present on one side only was added or erased.
struct CellChanges {
    SavedCells before;
    SavedCells after;

    bool empty() const { return before.empty() && after.empty(); }
};

class ChangeLog {
public:
    // The entry for `point` in `board`, found or added, noted as it is: the caller makes it
    // alive (makeAlive) at once.
    cell& EntryToMakeAlive(Board& board, const LPoint& point);
    // The same, searched from `near` (FindOrInsertNear).
    Board::iterator EntryToMakeAliveNear(Board& board, Board::iterator near, const LPoint& point);
    // Erases the entry for `point`, noted as it was; an absent one is passed over.
    void Erase(Board& board, const LPoint& point);
    // Every entry of `board`, noted, goes into the board returned; `board` is left empty.
    Board TakeAll(Board& board);

    // Room for `count` more notes, so that a placement of many cells takes the memory once.
    void Reserve(std::size_t count);

    bool empty() const { return fPoints.empty(); }
    // What the noted changes sum up to; the log is empty afterwards.
    CellChanges Take();

private:
    enum class Kind : std::uint8_t { Added, Revived, Removed };
    struct Note {
        LPoint point;
        cell state;
        Kind kind;
    };

    // The first and the last notes of one key, as the key was before and is after, added to
    // `changes` unless it ends as it began.
    static void SumUp(const Note& first, const Note& last, CellChanges& changes);
    void NoteWithState(const LPoint& point, Kind kind, const cell& state);
    void NoteAdded(const LPoint& point) {
        fPoints.push_back(point);
        fKinds.push_back(Kind::Added);
    }
    // An entry found (not added) for making alive, as it is.
    void NoteFound(const LPoint& point, const cell& state) {
        if (!state.alive)
            NoteWithState(point, Kind::Revived, state);
    }
    // The notes, each with its state, in the order they were made.
    std::vector<Note> TakeNotes();

    // One note each: the entry's coordinates and what befell it; and the entry's cell as it
    // was, for each note but those of added entries (whose cell was none), in the same order.
    // A placement on empty cells, the bulk of the notes there are, so takes 9 bytes a cell,
    // and its points become the change as they are.
    std::vector<LPoint> fPoints;
    std::vector<Kind> fKinds;
    std::vector<cell> fStates;
};

// Takes out of `board` the entries with the keys of `remove`, then puts in those of `insert`,
// with their own coordinates and cells. Both come in board order; each board is walked once.
void replaceEntries(Board& board, const SavedCells& remove, const SavedCells& insert);
