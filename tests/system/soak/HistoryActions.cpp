// SPDX-License-Identifier: MIT
#include "tests/system/soak/HistoryActions.h"

#include "app/LWindow.h"
#include "bench/BoardComparison.h"
#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "platform/interface/InterfaceDefs.h"
#include "view/LView.h"

#include <string>

namespace soak {

namespace {

constexpr bigtime_t kLockBound = 10'000'000;

const char* nameOf(bool toControls) {
    return toControls ? "in the controls" : "in the board";
}

} // namespace

bool HistoryActions::Checked() {
    const bool checked = fSession.Chance(0.8);
    if (!checked || fSession.SimulationRunning())
        return false;
    fSession.Settle();
    return !fSession.SimulationRunning();
}

bool HistoryActions::RunningOnceSettled(bool settle) {
    if (!settle || !fSession.SimulationRunning())
        return false;
    // No key of the board window's that the controls window has yet to take, such as a Return
    // that would start the run again.
    fSession.Settle();
    return fSession.SimulationRunning();
}

void HistoryActions::Type(Key key, bool toControls) {
    struct Typed {
        uint32 key;
        uint32 modifiers;
    };
    Typed typed = {'z', B_CONTROL_KEY};
    switch (key) {
    case Key::Undo:
        break;
    case Key::Redo:
        // Shift types the letter in upper case; Caps Lock too, and Shift then lower case.
        typed = fSession.OneOf({Typed{'Z', B_CONTROL_KEY | B_SHIFT_KEY},
                                Typed{'z', B_CONTROL_KEY | B_SHIFT_KEY}, Typed{'y', B_CONTROL_KEY},
                                Typed{'Y', B_CONTROL_KEY}});
        break;
    case Key::Reset:
        typed = {'r', B_CONTROL_KEY};
        break;
    case Key::Delete:
        typed = {B_DELETE, 0};
        break;
    }
    quindleApp* app = fSession.App();
    fSession.Display().TypeKey(typed.key, typed.modifiers,
                               toControls ? static_cast<BWindow*>(app->controlsWindow)
                                          : static_cast<BWindow*>(app->boardWindow));
}

HistoryActions::State HistoryActions::Now() {
    State state;
    if (acquire_sem_etc(compute_sem, 1, B_RELATIVE_TIMEOUT, kLockBound) != B_OK)
        fSession.Fail("the lock on world is held for 10 s while stopped");
    state.world = world;
    state.generation = worldGeneration;
    release_sem(compute_sem);
    if (acquire_sem_etc(life_sem, 1, B_RELATIVE_TIMEOUT, kLockBound) != B_OK)
        fSession.Fail("the lock on viewWorld is held for 10 s while stopped");
    state.shown = fSession.App()->lifeView->viewWorld;
    state.shownGeneration = fSession.App()->lifeView->viewGeneration;
    release_sem(life_sem);
    return state;
}

std::size_t HistoryActions::CanUndo() {
    if (acquire_sem_etc(compute_sem, 1, B_RELATIVE_TIMEOUT, kLockBound) != B_OK)
        fSession.Fail("the lock on the history is held for 10 s while stopped");
    const std::size_t count = history.UndoCount();
    release_sem(compute_sem);
    return count;
}

void HistoryActions::Expect(const State& expected, int64_t lines, const char* after) {
    fSession.Settle();
    const State now = Now();
    for (const auto& [board, name] : {std::pair{&now.world, "world"}, {&now.shown, "viewWorld"}}) {
        const std::string difference = describeDifference(*board, expected.world);
        if (!difference.empty())
            fSession.Fail(std::string("after ") + after + ", " + name + " has " + difference);
    }
    if (now.generation != expected.generation || now.shownGeneration != expected.generation)
        fSession.Fail(std::string("after ") + after + ", the counts are " +
                      std::to_string(now.generation) + " and " +
                      std::to_string(now.shownGeneration) + " instead of " +
                      std::to_string(expected.generation));
    const int64_t written = fOutput.MakingAlive(fSession) - lines;
    if (written != 0)
        fSession.Fail(std::string("after ") + after + ", " + std::to_string(written) +
                      " MAKING ALIVE lines were written");
}

void HistoryActions::ExpectStopped(const char* after) {
    fSession.Settle();
    if (fSession.SimulationRunning())
        fSession.Fail(std::string(after) + " typed into the controls window while running did "
                                           "not stop the run");
}

void HistoryActions::UndoAndRedo() {
    const bool toControls = fSession.Chance(0.5);
    const int undos = fSession.Between(1, 3);
    if (!Checked()) {
        const bool redo = fSession.Chance(0.3);
        if (!redo && toControls && RunningOnceSettled(fSession.Chance(0.5))) {
            fSession.Log().Note("undo while running", nameOf(toControls));
            Type(Key::Undo, toControls);
            ExpectStopped("Ctrl+Z");
            return;
        }
        fSession.Log().Note(redo ? "redo unchecked" : "undo unchecked", nameOf(toControls));
        Type(redo ? Key::Redo : Key::Undo, toControls);
        return;
    }
    fSession.Log().Note("undo and redo", std::to_string(undos) + " " + nameOf(toControls));
    const State before = Now();
    const int64_t lines = fOutput.MakingAlive(fSession);
    const int undone = std::min(undos, int(CanUndo()));
    for (int i = 0; i < undos; ++i)
        Type(Key::Undo, toControls);
    if (undone == 0) {
        Expect(before, lines, "an undo with nothing to undo");
        return;
    }
    fSession.Settle();
    for (int i = 0; i < undone; ++i)
        Type(Key::Redo, toControls);
    Expect(before, lines, "as many redos as undos");
}

void HistoryActions::Reset() {
    const bool toControls = fSession.Chance(0.5);
    if (!Checked()) {
        if (toControls && RunningOnceSettled(fSession.Chance(0.5))) {
            fSession.Log().Note("reset while running", nameOf(toControls));
            Type(Key::Reset, toControls);
            ExpectStopped("Ctrl+R");
            return;
        }
        fSession.Log().Note("reset unchecked", nameOf(toControls));
        Type(Key::Reset, toControls);
        return;
    }
    fSession.Log().Note("reset and undo", nameOf(toControls));
    const State before = Now();
    const int64_t lines = fOutput.MakingAlive(fSession);
    Type(Key::Reset, toControls);
    fSession.Settle();
    if (before.generation == 0) {
        Expect(before, lines, "Reset at generation 0");
        return;
    }
    const State reset = Now();
    if (reset.generation != 0 || reset.shownGeneration != 0)
        fSession.Fail("after Reset the counts are " + std::to_string(reset.generation) + " and " +
                      std::to_string(reset.shownGeneration));
    Type(Key::Undo, toControls);
    Expect(before, lines, "Reset and an undo");
}

void HistoryActions::Delete() {
    if (!Checked()) {
        fSession.Log().Note("delete unchecked", "");
        Type(Key::Delete, false);
        return;
    }
    const bool undo = fSession.Chance(0.5);
    fSession.Log().Note(undo ? "delete and undo" : "delete", "");
    const State before = Now();
    const int64_t lines = fOutput.MakingAlive(fSession);
    Type(Key::Delete, false);
    Expect(State{Board(), Board(), 0, 0}, lines, "Delete");
    // A Delete that found nothing to change is no change, and an undo would take back another.
    if (undo && (!before.world.empty() || before.generation != 0)) {
        Type(Key::Undo, fSession.Chance(0.5));
        Expect(before, lines, "Delete and an undo");
    }
}

} // namespace soak
