// SPDX-License-Identifier: MIT
#pragma once

// The user moving patterns in and out of the board window: Ctrl+V with a random pattern on the
// clipboard (or an unreadable clipboard, or one whose holder keeps its answers back for a
// while, so that a newer paste or drop takes the held one's place), the pointer over the
// board, a scroll bar or the panel; Ctrl+C; drops of text, of files and of a FIFO on the board
// view and on its scroll bars; and the alerts that refusals open, closed with Escape, Enter or
// their button, or left open.
//
// Most placements are checked against what the soak expects of it (the others come straight
// after the action before, while the windows may still be busy with it): after it, with the windows
// settled, the output holds two "MAKING ALIVE" lines more per cell placed, one alert more for
// each refusal, and, while the simulation is stopped, world holds what it held before with
// the pattern's cells added where they belong (by key, so a cell at x = 10000 meets the entry
// of (0, y + 1)). A copy taken while stopped reads back as the cells shown, at its Pos line.
//
// Threads: the soak's driver thread; see Session.

#include "engine/World.h"
#include "patterns/text/CellPlace.h"
#include "platform/server/DroppedItems.h"
#include "tests/system/soak/OutputLines.h"
#include "tests/system/soak/PatternTexts.h"
#include "tests/system/soak/Session.h"

#include <optional>
#include <vector>

namespace soak {

class PatternActions {
public:
    PatternActions(Session& session, OutputLines& output) : fSession(session), fOutput(output) {}

    void Paste();
    // Lets the clipboard's held answers go; a paste when none is held.
    void AnswerHeld();
    void Copy();
    void Drop();
    // Nothing when no alert is open.
    void CloseAlert();

    // For the quit, unchecked: a paste of 90 000 cells asked for, which takes a while to place;
    // and the held answers let go, perhaps to a board window that is gone.
    void PasteLarge();
    void LetHeldAnswersGo();

private:
    // What a placement should do: the cells it adds, where they land, and whether it says
    // something in an alert.
    struct Placement {
        std::vector<CellPlace> cells;
        bool alert = false;
    };
    // How things stood before a placement, the windows settled.
    struct Before {
        std::optional<Board> world;
        int64_t lines = 0;
        int alerts = 0;
    };

    Placement PlacementOf(const std::optional<std::vector<CellPlace>>& cells, CellPlace target);
    Before Begin();
    void Expect(const Before& before, const std::vector<Placement>& placements,
                const std::string& what);

    // The cell a paste goes to with the pointer at `pointer` (screen), and a drop's target.
    CellPlace CellAt(BPoint screen);
    CellPlace TopLeftVisibleCell();
    BPoint PlacePointer();
    platform::DroppedItems DropItems(std::optional<std::vector<CellPlace>>* cells, bool* alert,
                                     std::string* what);
    std::string WriteFile(const PatternOffer& offer);
    // Whether a drop there reaches the board window, rather than a window over it.
    bool IsOnBoard(BPoint point);
    Board CopyOfWorld();
    int AlertsOpen();
    void CloseSomeAlertIfMany();

    Session& fSession;
    OutputLines& fOutput;
    // What the soak expects a read of the clipboard to give (nothing: unreadable or refused).
    std::optional<std::vector<CellPlace>> fClipboardCells;
    bool fHolding = false;
    std::vector<CellPlace> fHeldTargets;
    int fFiles = 0;
};

} // namespace soak
