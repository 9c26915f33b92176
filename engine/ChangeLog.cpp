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
        fNotes.push_back({point, cell{true, 0}, Kind::Added});
    else
        NoteFound(entry->first, entry->second);
    return entry->second;
}

Board::iterator ChangeLog::EntryToMakeAliveNear(Board& board, Board::iterator near,
                                                const LPoint& point) {
    const std::size_t size = board.size();
    near = board.FindOrInsertNear(near, point);
    if (board.size() != size)
        fNotes.push_back({point, cell{true, 0}, Kind::Added});
    else
        NoteFound(near->first, near->second);
    return near;
}

void ChangeLog::Erase(Board& board, const LPoint& point) {
    const Board::iterator entry = board.find(point);
    if (entry == board.end())
        return;
    fNotes.push_back({entry->first, entry->second, Kind::Removed});
    board.erase(entry);
}

Board ChangeLog::TakeAll(Board& board) {
    fNotes.reserve(fNotes.size() + board.size());
    for (const auto& [point, state] : board)
        fNotes.push_back({point, state, Kind::Removed});
    Board taken;
    taken.swap(board);
    return taken;
}

CellChanges ChangeLog::Take() {
    std::vector<Note> notes = std::move(fNotes);
    fNotes.clear();
    std::size_t added = 0, removed = 0;
    // Notes of a gesture or a placement mostly come in board order already, each key once.
    bool oncePerKeyInOrder = true;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        added += notes[i].kind == Kind::Added ? 1 : 0;
        removed += notes[i].kind == Kind::Removed ? 1 : 0;
        if (i > 0 && oncePerKeyInOrder)
            oncePerKeyInOrder = notes[i - 1].point < notes[i].point;
    }
    CellChanges changes;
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
