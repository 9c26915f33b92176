// SPDX-License-Identifier: MIT
#pragma once

// The board's history, for undo, redo and Reset: one entry per change of world, oldest first.
//
// An edit's entry keeps only the entries it changed (CellChanges); a Space step, a stretch of
// a run and a Reset keep the whole board as it was before them, and as it is after them once
// they are undone (a run's end is known only then). Each entry also keeps the generation count
// on both sides, and the board that was there before the generation that took the count from 0
// to 1 (the board Reset goes back to), so that every restore puts back all three.
//
// A run is recorded by the compute thread: at a generation with no stretch of a run open it
// saves the board and opens one (NoteGeneration), and any other change, or a Stop (EndRun),
// closes it. So an edit made while running parts the run: the generations before it, the edit
// and the generations after it are three entries.
//
// A new change drops whatever could have been redone. Boards are kept as sorted arrays of cells
// (SavedCells), shared between entries where they are the same board; all of them together
// take at most ByteBound() bytes (256 MiB unless a test sets less), counted with what each entry
// takes beside them: the oldest entries go first, and an entry larger than that is kept alone.
//
// Guarded by compute_sem: only a thread that holds it calls any member. What the history lets
// go of goes into the caller's Dropped, for the caller to free after giving compute_sem back.

#include "engine/ChangeLog.h"
#include "engine/SavedCells.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class BoardHistory {
public:
    using Cells = std::shared_ptr<const SavedCells>;

    static constexpr std::size_t kDefaultByteBound = std::size_t(256) << 20;

    struct Entry {
        // The whole board (before; after once known), or an edit's changed entries.
        bool wholeBoard = false;
        Cells before;
        Cells after;
        std::uint64_t generationBefore = 0;
        std::uint64_t generationAfter = 0;
        // The board Reset goes back to, before and after the change (null while there is none).
        Cells zeroBefore;
        Cells zeroAfter;
    };

    // What an entry takes beside the arrays it holds, counted with them: itself in the list,
    // and for each of two arrays the object, its shared count and its place among the holders.
    static constexpr std::size_t kEntryBytes = sizeof(Entry) + 2 * (sizeof(SavedCells) + 48);

    // What the history let go of, freed when this goes.
    struct Dropped {
        std::vector<Entry> entries;
        std::vector<Cells> boards;
    };

    // What an undo, a redo or a Reset puts back: the whole board, or the entries of `remove`
    // taken out (by key) and those of `insert` put in; and the generation count.
    struct Restore {
        bool wholeBoard = false;
        Cells remove;
        Cells insert;
        std::uint64_t generation = 0;
    };

    explicit BoardHistory(std::size_t byteBound = kDefaultByteBound) : fByteBound(byteBound) {}
    BoardHistory(const BoardHistory&) = delete;
    BoardHistory& operator=(const BoardHistory&) = delete;

    // An edit: what it changed and the generation count before and after it. A change of
    // nothing is not recorded.
    void RecordEdit(CellChanges changes, std::uint64_t generationBefore,
                    std::uint64_t generationAfter, Dropped& dropped);
    // Before a Space step of `board`, at `generation`.
    void RecordStep(const Board& board, std::uint64_t generation, Dropped& dropped);
    // Before each generation that the compute thread makes: opens a stretch of the run, saving
    // `board`, unless one is open.
    void NoteGeneration(const Board& board, std::uint64_t generation, Dropped& dropped);
    // The run has stopped: the next generation opens a new stretch.
    void EndRun() { fRunOpen = false; }
    bool RunOpen() const { return fRunOpen; }

    // `board` and `generation` are world and its count as they are now: what an undone whole
    // board entry keeps for its redo, and what a Reset keeps for its undo. Nothing when there
    // is nothing to undo or redo, or when the count is 0 (Reset).
    std::optional<Restore> Undo(const Board& board, std::uint64_t generation, Dropped& dropped);
    std::optional<Restore> Redo(Dropped& dropped);
    std::optional<Restore> Reset(const Board& board, std::uint64_t generation, Dropped& dropped);

    bool CanUndo() const { return fDone > 0; }
    bool CanRedo() const { return fDone < fEntries.size(); }
    std::size_t UndoCount() const { return fDone; }
    std::size_t RedoCount() const { return fEntries.size() - fDone; }
    // What the kept boards and cells take, each shared array once, with kEntryBytes an entry.
    std::size_t Bytes() const { return fBytes; }
    std::size_t ByteBound() const { return fByteBound; }
    // For tests: a smaller bound, applied from the next change on.
    void SetByteBound(std::size_t bytes) { fByteBound = bytes; }
    // Forgets everything, as at start.
    void Clear(Dropped& dropped);

private:
    void PushWholeBoard(const Board& board, std::uint64_t generation, Dropped& dropped);
    void Push(Entry entry, Dropped& dropped);
    void DropRedo(Dropped& dropped);
    // Drops the oldest entries, then those after `kept`, until the bound holds.
    void KeepWithinBound(std::size_t kept, Dropped& dropped);
    void DropEntry(Entry& entry, Dropped& dropped);
    void SetZero(Cells zero, Dropped& dropped);
    void Hold(const Cells& cells);
    void Let(const Cells& cells);
    void HoldEntry(const Entry& entry);

    std::deque<Entry> fEntries;
    // Entries [0, fDone) can be undone, [fDone, size) redone.
    std::size_t fDone = 0;
    bool fRunOpen = false;
    // The board before the generation that took the count from 0 to 1.
    Cells fZero;
    // How many holders each kept array has here (entries' sides and fZero).
    std::unordered_map<const SavedCells*, std::size_t> fHolders;
    std::size_t fBytes = 0;
    std::size_t fByteBound;
};

// The application's history of world (guarded by compute_sem, like world).
extern BoardHistory history;

// Puts `restore` into `board`. A whole board replaces it: what it held is returned, for the
// caller to free where it likes; otherwise the entries change in place and nothing is returned.
Board applyRestore(Board& board, const BoardHistory::Restore& restore);
