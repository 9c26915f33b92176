// SPDX-License-Identifier: MIT
#include "engine/BoardHistory.h"

#include <cassert>
#include <utility>

BoardHistory history;

namespace {

BoardHistory::Cells saved(const Board& board) {
    return std::make_shared<const SavedCells>(SavedCells::Of(board));
}

BoardHistory::Cells kept(SavedCells cells) {
    return std::make_shared<const SavedCells>(std::move(cells));
}

// What puts back the side `to` of an entry whose other side is `from`: the whole board, or the
// entries of `from` taken out and those of `to` put in.
BoardHistory::Restore restoreOf(const BoardHistory::Entry& entry, const BoardHistory::Cells& from,
                                const BoardHistory::Cells& to, std::uint64_t generation) {
    BoardHistory::Restore restore;
    restore.wholeBoard = entry.wholeBoard;
    restore.remove = entry.wholeBoard ? nullptr : from;
    restore.insert = to;
    restore.generation = generation;
    return restore;
}

} // namespace

void BoardHistory::RecordEdit(CellChanges changes, std::uint64_t generationBefore,
                              std::uint64_t generationAfter, Dropped& dropped) {
    fRunOpen = false;
    if (changes.empty() && generationBefore == generationAfter)
        return;
    Entry entry;
    entry.before = kept(std::move(changes.before));
    entry.after = kept(std::move(changes.after));
    entry.generationBefore = generationBefore;
    entry.generationAfter = generationAfter;
    entry.zeroBefore = entry.zeroAfter = fZero;
    Push(std::move(entry), dropped);
}

void BoardHistory::RecordStep(const Board& board, std::uint64_t generation, Dropped& dropped) {
    fRunOpen = false;
    PushWholeBoard(board, generation, dropped);
}

void BoardHistory::NoteGeneration(const Board& board, std::uint64_t generation, Dropped& dropped) {
    if (fRunOpen)
        return;
    PushWholeBoard(board, generation, dropped);
    fRunOpen = true;
}

void BoardHistory::PushWholeBoard(const Board& board, std::uint64_t generation, Dropped& dropped) {
    Entry entry;
    entry.wholeBoard = true;
    entry.before = saved(board);
    entry.generationBefore = generation;
    entry.zeroBefore = fZero;
    // This generation takes the count from 0 to 1: its board is the one Reset gives back.
    entry.zeroAfter = generation == 0 ? entry.before : fZero;
    SetZero(entry.zeroAfter, dropped);
    Push(std::move(entry), dropped);
}

std::optional<BoardHistory::Restore>
BoardHistory::Undo(const Board& board, std::uint64_t generation, Dropped& dropped) {
    fRunOpen = false;
    if (fDone == 0)
        return std::nullopt;
    Entry& entry = fEntries[fDone - 1];
    if (entry.wholeBoard && !entry.after) {
        // The board as the change left it is only known now, as the one there is.
        entry.after = saved(board);
        entry.generationAfter = generation;
        Hold(entry.after);
    }
    --fDone;
    const Restore restore = restoreOf(entry, entry.after, entry.before, entry.generationBefore);
    SetZero(entry.zeroBefore, dropped);
    KeepWithinBound(fDone, dropped);
    return restore;
}

std::optional<BoardHistory::Restore> BoardHistory::Redo(Dropped& dropped) {
    fRunOpen = false;
    if (fDone == fEntries.size())
        return std::nullopt;
    const Entry& entry = fEntries[fDone++];
    assert(entry.after && "an entry to redo was undone, which kept its board after");
    const Restore restore = restoreOf(entry, entry.before, entry.after, entry.generationAfter);
    SetZero(entry.zeroAfter, dropped);
    return restore;
}

std::optional<BoardHistory::Restore>
BoardHistory::Reset(const Board& board, std::uint64_t generation, Dropped& dropped) {
    fRunOpen = false;
    if (generation == 0 || !fZero)
        return std::nullopt;
    Entry entry;
    entry.wholeBoard = true;
    entry.before = saved(board);
    entry.after = fZero;
    entry.generationBefore = generation;
    entry.generationAfter = 0;
    entry.zeroBefore = entry.zeroAfter = fZero;
    const Restore restore = restoreOf(entry, entry.before, entry.after, 0);
    Push(std::move(entry), dropped);
    return restore;
}

void BoardHistory::Clear(Dropped& dropped) {
    fDone = 0;
    DropRedo(dropped);
    SetZero(nullptr, dropped);
    fRunOpen = false;
}

void BoardHistory::Push(Entry entry, Dropped& dropped) {
    DropRedo(dropped);
    HoldEntry(entry);
    fEntries.push_back(std::move(entry));
    fDone = fEntries.size();
    KeepWithinBound(fDone - 1, dropped);
}

void BoardHistory::DropRedo(Dropped& dropped) {
    while (fEntries.size() > fDone) {
        DropEntry(fEntries.back(), dropped);
        fEntries.pop_back();
    }
}

void BoardHistory::KeepWithinBound(std::size_t kept, Dropped& dropped) {
    while (fBytes > fByteBound && kept > 0) {
        DropEntry(fEntries.front(), dropped);
        fEntries.pop_front();
        --kept;
        --fDone;
    }
    // Still too much with only `kept` left of the older ones: what lies after it goes too.
    while (fBytes > fByteBound && fEntries.size() > kept + 1) {
        DropEntry(fEntries.back(), dropped);
        fEntries.pop_back();
    }
}

void BoardHistory::DropEntry(Entry& entry, Dropped& dropped) {
    for (const Cells* side : {&entry.before, &entry.after, &entry.zeroBefore, &entry.zeroAfter})
        Let(*side);
    fBytes -= kEntryBytes;
    dropped.entries.push_back(std::move(entry));
}

void BoardHistory::SetZero(Cells zero, Dropped& dropped) {
    if (zero == fZero)
        return;
    Hold(zero);
    Let(fZero);
    dropped.boards.push_back(std::move(fZero));
    fZero = std::move(zero);
}

void BoardHistory::Hold(const Cells& cells) {
    if (cells && fHolders[cells.get()]++ == 0)
        fBytes += cells->Bytes();
}

void BoardHistory::Let(const Cells& cells) {
    if (!cells)
        return;
    const auto holders = fHolders.find(cells.get());
    assert(holders != fHolders.end() && "only a held array is let go");
    if (holders == fHolders.end() || --holders->second != 0)
        return;
    fBytes -= cells->Bytes();
    fHolders.erase(holders);
}

void BoardHistory::HoldEntry(const Entry& entry) {
    for (const Cells* side : {&entry.before, &entry.after, &entry.zeroBefore, &entry.zeroAfter})
        Hold(*side);
    fBytes += kEntryBytes;
}

Board applyRestore(Board& board, const BoardHistory::Restore& restore) {
    static const SavedCells none;
    const SavedCells& insert = restore.insert ? *restore.insert : none;
    if (!restore.wholeBoard) {
        replaceEntries(board, restore.remove ? *restore.remove : none, insert);
        return Board();
    }
    Board restored = insert.ToBoard();
    board.swap(restored);
    return restored;
}
