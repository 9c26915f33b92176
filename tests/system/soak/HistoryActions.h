// SPDX-License-Identifier: MIT
#pragma once

// The user taking changes back: Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y and Ctrl+R typed into either
// window, and Delete in the board window.
//
// Most of them are checked against the boards as the soak read them before, with the
// simulation stopped and the windows settled: a few undos and as many redos give back both
// boards entry for entry and the generation count; an undo with nothing to undo changes
// nothing; Reset leaves the count at 0 (or changes nothing at 0) and an undo then gives back
// what was there; Delete leaves both boards empty at generation 0, and an undo gives them back;
// none of them writes a "MAKING ALIVE" line. Undo or Reset typed into the controls window while
// running stops the run. The others come straight after the action before, unchecked.
//
// Threads: the soak's driver thread; see Session.

#include "engine/World.h"
#include "tests/system/soak/OutputLines.h"
#include "tests/system/soak/Session.h"

#include <cstdint>

namespace soak {

class HistoryActions {
public:
    HistoryActions(Session& session, OutputLines& output) : fSession(session), fOutput(output) {}

    void UndoAndRedo();
    void Reset();
    void Delete();

private:
    // Both boards and both counts, as they are now.
    struct State {
        Board world;
        Board shown;
        std::uint64_t generation;
        std::uint64_t shownGeneration;
    };
    enum class Key { Undo, Redo, Reset, Delete };

    // Whether this action is checked: the simulation stopped, and the windows then settled.
    bool Checked();
    // When `settle`, whether the simulation runs once the windows have settled.
    bool RunningOnceSettled(bool settle);
    // The key typed into the board window, or into the controls window.
    void Type(Key key, bool toControls);
    State Now();
    std::size_t CanUndo();
    // A failure unless the state is `expected` and no "MAKING ALIVE" line was written since
    // `lines`.
    void Expect(const State& expected, int64_t lines, const char* after);
    // After a key that stops a run, typed while running: the button reads "Start" again.
    void ExpectStopped(const char* after);

    Session& fSession;
    OutputLines& fOutput;
};

} // namespace soak
