// SPDX-License-Identifier: MIT
#include "engine/ChangeLog.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

namespace {

struct Side {
    LPoint point;
    cell state;
};

bool sameSide(const std::optional<Side>& a, const std::optional<Side>& b) {
    if (!a || !b)
        return !a && !b;
    return std::bit_cast<std::uint32_t>(a->point.x) == std::bit_cast<std::uint32_t>(b->point.x) &&
           std::bit_cast<std::uint32_t>(a->point.y) == std::bit_cast<std::uint32_t>(b->point.y) &&
           a->state.alive == b->state.alive && a->state.neighbours == b->state.neighbours;
}

} // namespace

cell& ChangeLog::EntryToMakeAlive(Board& board, const LPoint& point) {
    auto [entry, added] = board.try_emplace(point);
    if (added)
        NoteAdded(point);
    else
        NoteFound(entry->first, entry->second);
    return entry->second;
}

Board::iterator ChangeLog::EntryToMakeAliveNear(Board& board, Board::iterator near,
                                                const LPoint& point) {
    const std::size_t size = board.size();
    near = board.FindOrInsertNear(near, point);
    if (board.size() != size)
        NoteAdded(point);
    else
        NoteFound(near->first, near->second);
    return near;
}

void ChangeLog::Erase(Board& board, const LPoint& point) {
    const Board::iterator entry = board.find(point);
    if (entry == board.end())
        return;
    NoteWithState(entry->first, Kind::Removed, entry->second);
    board.erase(entry);
}

Board ChangeLog::TakeAll(Board& board) {
    Reserve(board.size());
    fStates.reserve(fStates.size() + board.size());
    for (const auto& [point, state] : board)
        NoteWithState(point, Kind::Removed, state);
    Board taken;
    taken.swap(board);
    return taken;
}

void ChangeLog::Reserve(std::size_t count) {
    fPoints.reserve(fPoints.size() + count);
    fKinds.reserve(fKinds.size() + count);
}

void ChangeLog::NoteWithState(const LPoint& point, Kind kind, const cell& state) {
    fPoints.push_back(point);
    fKinds.push_back(kind);
    fStates.push_back(state);
}

std::vector<ChangeLog::Note> ChangeLog::TakeNotes() {
    std::vector<Note> notes;
    notes.reserve(fPoints.size());
    auto state = fStates.begin();
    for (std::size_t i = 0; i < fPoints.size(); ++i) {
        const bool added = fKinds[i] == Kind::Added;
        notes.push_back({fPoints[i], added ? cell{true, 0} : *state++, fKinds[i]});
    }
    fPoints.clear();
    fKinds.clear();
    fStates.clear();
    return notes;
}

CellChanges ChangeLog::Take() {
    // Notes of a gesture or a placement mostly come in board order already, each key once.
    bool oncePerKeyInOrder = true;
    for (std::size_t i = 1; i < fPoints.size() && oncePerKeyInOrder; ++i)
        oncePerKeyInOrder = fPoints[i - 1] < fPoints[i];
    CellChanges changes;
    if (oncePerKeyInOrder && fStates.empty()) {
        // Only new entries, each alive with no neighbours counted: the points are the change.
        changes.after = SavedCells::OfLiveCells(std::move(fPoints));
        fPoints.clear();
        fKinds.clear();
        return changes;
    }
    const std::size_t added = fPoints.size() - fStates.size();
    const std::size_t removed =
        std::size_t(std::count(fKinds.begin(), fKinds.end(), Kind::Removed));
    std::vector<Note> notes = TakeNotes();
    changes.before.Reserve(notes.size() - added);
    changes.after.Reserve(notes.size() - removed);
    if (oncePerKeyInOrder) {
        for (const Note& note : notes)
            SumUp(note, note, changes);
        return changes;
    }
    // Stable: the notes of one key stay in the order they were made.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.point < b.point; });
    for (std::size_t first = 0; first < notes.size();) {
        std::size_t last = first;
        while (last + 1 < notes.size() && notes[last + 1].point.Key() == notes[first].point.Key())
            ++last;
        SumUp(notes[first], notes[last], changes);
        first = last + 1;
    }
    return changes;
}

void ChangeLog::SumUp(const Note& first, const Note& last, CellChanges& changes) {
    std::optional<Side> before, after;
    if (first.kind != Kind::Added)
        before = Side{first.point, first.state};
    if (last.kind == Kind::Added)
        after = Side{last.point, cell{true, 0}};
    else if (last.kind == Kind::Revived)
        after = Side{last.point, cell{true, last.state.neighbours}};
    if (sameSide(before, after))
        return;
    if (before)
        changes.before.Append(before->point, before->state);
    if (after)
        changes.after.Append(after->point, after->state);
}

void replaceEntries(Board& board, const SavedCells& remove, const SavedCells& insert) {
    Board::iterator near = board.begin();
    remove.ForEach([&](const LPoint& point, const cell&) {
        // Found from the place of the last one; the entry is there whenever the history is
        // right, and one put in here by mistake goes again at once.
        near = board.erase(board.FindOrInsertNear(near, point));
    });
    near = board.begin();
    insert.ForEach([&](const LPoint& point, const cell& state) {
        near = board.FindOrInsertNear(near, point);
        near->second = state;
    });
}
