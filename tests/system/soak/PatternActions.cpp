// SPDX-License-Identifier: MIT
#include "tests/system/soak/PatternActions.h"

#include "app/LWindow.h"
#include "app/Settings.h"
#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "platform/interface/Alert.h"
#include "platform/interface/Button.h"
#include "platform/kernel/OS.h"
#include "tests/system/soak/Describe.h"
#include "view/CellGeometry.h"
#include "view/LView.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace soak {

namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";
constexpr int kMostOpenAlerts = 4;
// The highest coordinate a placed cell may have, itself included.
constexpr int kBoardEdge = 10'000;
// In microseconds, as is the next: 10 s.
constexpr bigtime_t kLockBound = 10'000'000;
constexpr bigtime_t kCloseBound = 10'000'000;

// Must number cells as the board's own Key() does, since Expect() puts both into the same sets:
// (3, 2) gives 20003.
int64_t keyOf(int64_t x, int64_t y) {
    return y * 10'000 + x;
}

std::string describe(CellPlace cell) {
    return "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

// The board view's cells, as a copy writes them.
std::vector<CellPlace> cellsOf(const Board& board) {
    std::vector<CellPlace> cells;
    // Every entry is taken, whatever its alive flag says.
    for (const auto& [point, entry] : board)
        cells.push_back({int32_t(point.x), int32_t(point.y)});
    return cells;
}

// The shift a copy's "#CXRLE Pos=X,Y" line gives, (0, 0) without one.
CellPlace positionLine(const std::string& text) {
    constexpr std::string_view kPos = "#CXRLE Pos=";
    const size_t at = text.find(kPos);
    if (at == std::string::npos)
        return {0, 0};
    // sscanf leaves a number it cannot read as it was, so what does not parse stays 0. A line
    // ending in "Pos=12,-3" gives (12, -3).
    int x = 0, y = 0;
    std::sscanf(text.c_str() + at + kPos.size(), "%d,%d", &x, &y);
    return {x, y};
}

} // namespace

PatternActions::Placement
PatternActions::PlacementOf(const std::optional<std::vector<CellPlace>>& cells, CellPlace target) {
    Placement placement;
    // No cells at all means that no pattern could be read: an alert and nothing placed. That
    // differs from a pattern read with zero cells, which gives neither cells nor an alert.
    if (!cells) {
        placement.alert = true;
        return placement;
    }
    // The furthest cell to the right and to the bottom decides whether the pattern fits.
    int right = 0, bottom = 0;
    for (CellPlace cell : *cells) {
        right = std::max(right, cell.x);
        bottom = std::max(bottom, cell.y);
    }
    // All or nothing: one cell outside the board refuses the whole pattern. With cells 0 to 2
    // across, a target x of 9998 reaches 10000 and fits; 9999 would reach 10001 and gives an
    // alert.
    if (!cells->empty() && (target.x < 0 || target.y < 0 || target.x + right > kBoardEdge ||
                            target.y + bottom > kBoardEdge)) {
        placement.alert = true;
        return placement;
    }
    for (CellPlace cell : *cells)
        placement.cells.push_back({cell.x + target.x, cell.y + target.y});
    return placement;
}

Board PatternActions::CopyOfWorld() {
    // The time limit turns a lock that is not given back into a reported failure instead of a soak
    // that hangs.
    if (acquire_sem_etc(compute_sem, 1, B_RELATIVE_TIMEOUT, kLockBound) != B_OK)
        fSession.Fail("the lock on world is held for 10 s while stopped");
    // The copy is made under the lock and compared after its release, so the application is held
    // up no longer than the copying takes.
    Board copy = world;
    release_sem(compute_sem);
    return copy;
}

int PatternActions::AlertsOpen() {
    const auto windows = fSession.Display().Server().Windows();
    return int(std::count_if(windows.begin(), windows.end(),
                             [](const auto& window) { return window.title == kAlertTitle; }));
}

PatternActions::Before PatternActions::Begin() {
    // Settling first lets an earlier unchecked action finish; otherwise its lines and alerts would
    // be counted for the action about to start.
    fSession.Settle();
    Before before;
    // A running simulation changes world by itself, so no copy is taken then, and Expect()
    // compares lines and alerts alone.
    if (!fSession.SimulationRunning())
        before.world = CopyOfWorld();
    before.lines = fOutput.MakingAlive(fSession);
    before.alerts = AlertsOpen();
    return before;
}

void PatternActions::Expect(const Before& before, const std::vector<Placement>& placements,
                            const std::string& what) {
    // The action was only sent so far; its lines, alerts and cells can be judged once the windows
    // have handled it.
    fSession.Settle();
    int64_t cells = 0;
    int alerts = 0;
    for (const Placement& placement : placements) {
        cells += int64_t(placement.cells.size());
        alerts += placement.alert ? 1 : 0;
    }
    const int64_t lines = fOutput.MakingAlive(fSession) - before.lines;
    // Two lines are expected for each placed cell, so 5 cells make 10 lines. Cells that fall on
    // one already in world count here as well, though the set below holds them once.
    if (lines != 2 * cells)
        fSession.Fail(what + " wrote " + std::to_string(lines) + " \"MAKING ALIVE\" lines, not " +
                      std::to_string(2 * cells));
    const int opened = AlertsOpen() - before.alerts;
    if (opened != alerts)
        fSession.Fail(what + " opened " + std::to_string(opened) + " alerts, not " +
                      std::to_string(alerts));
    if (!before.world)
        return;
    // World must end as the union of what it held and what was placed. If it held (3, 2) and the
    // pattern puts cells at (3, 2) and (4, 2), the keys are 20003 and 20004, while the line count
    // above is 4.
    std::set<int64_t> expected;
    // Rounding, not cutting, so that a key a hair below its whole number does not become the one
    // before.
    for (const auto& [point, entry] : *before.world)
        expected.insert(int64_t(std::llround(point.Key())));
    for (const Placement& placement : placements) {
        for (CellPlace cell : placement.cells)
            expected.insert(keyOf(cell.x, cell.y));
    }
    // Compared both ways: this loop finds entries that should not be there, the one after it finds
    // entries that are missing.
    const Board after = CopyOfWorld();
    std::set<int64_t> found;
    for (const auto& [point, entry] : after) {
        const int64_t key = int64_t(std::llround(point.Key()));
        found.insert(key);
        if (!expected.count(key))
            fSession.Fail("after " + what + " world holds (" + std::to_string(int(point.x)) + "," +
                          std::to_string(int(point.y)) +
                          "), which neither it nor the pattern held");
        if (!entry.alive)
            fSession.Fail("after " + what + " world holds a dead entry");
    }
    for (int64_t key : expected) {
        if (!found.count(key))
            fSession.Fail("after " + what + " world lacks the entry of key " + std::to_string(key));
    }
}

CellPlace PatternActions::TopLeftVisibleCell() {
    fSession.App()->boardWindow->Lock();
    const BPoint origin = fSession.App()->lifeView->Bounds().LeftTop();
    const BoardScale scale = fSession.App()->lifeView->Scale();
    fSession.App()->boardWindow->Unlock();
    return {int32_t(std::floor(boardPositionAt(origin.x, scale))),
            int32_t(std::floor(boardPositionAt(origin.y, scale)))};
}

CellPlace PatternActions::CellAt(BPoint screen) {
    const BRect& board = fSession.Layout().board;
    if (!board.Contains(screen))
        return TopLeftVisibleCell();
    fSession.App()->boardWindow->Lock();
    const BPoint origin = fSession.App()->lifeView->Bounds().LeftTop();
    const BoardScale scale = fSession.App()->lifeView->Scale();
    fSession.App()->boardWindow->Unlock();
    const LPoint cell = cellAt(screen - board.LeftTop() + origin, scale);
    return {int32_t(cell.x), int32_t(cell.y)};
}

BPoint PatternActions::PlacePointer() {
    const ScreenLayout& layout = fSession.Layout();
    // Six in ten go to the board, one to a scroll bar and one to the speed slider. The remaining
    // two leave the pointer where an earlier action put it and report that place.
    const int where = fSession.Between(0, 9);
    BPoint point;
    if (where < 6)
        point = fSession.PointIn(layout.board);
    else if (where == 6)
        point = fSession.PointIn(fSession.Chance(0.5) ? layout.horizontalBar : layout.verticalBar);
    else if (where == 7)
        point = fSession.PointIn(layout.speedSlider);
    else
        return fSession.Display().Server().CurrentPointer().screenPoint;
    fSession.Display().MoveMouse(point);
    return point;
}

void PatternActions::CloseSomeAlertIfMany() {
    // Keeps alerts from piling up over the board. Paste() and Drop() call this before Begin(), as
    // an alert closed after the count would spoil the comparison.
    if (AlertsOpen() >= kMostOpenAlerts)
        CloseAlert();
}

void PatternActions::Paste() {
    CloseSomeAlertIfMany();
    const bool unreadable = fSession.Chance(0.08);
    const PatternOffer offer = unreadable ? PatternOffer{} : randomPattern(fSession);
    const bool hold = !fHolding && fSession.Chance(0.12);
    // Now and then straight after what came before, as it is still being handled, unchecked.
    const bool quick = !fHolding && !hold && fSession.Chance(0.3);
    const Before before = quick ? Before{} : Begin();
    auto& clipboard = fSession.Display().Server().ClipboardInMemory();
    if (unreadable)
        clipboard.SetUnreadable("the program that holds the clipboard does not answer");
    else
        clipboard.SetText(offer.text);
    fClipboardCells = offer.cells;
    if (hold) {
        clipboard.HoldAnswers(true);
        fHolding = true;
    }
    const BPoint pointer = PlacePointer();
    if (quick) {
        fSession.Log().Note("paste quick", offer.what + " at " + describe(pointer));
        fSession.Display().TypeKey('v', B_CONTROL_KEY, fSession.App()->boardWindow);
        return;
    }
    fSession.Settle();
    const CellPlace target = CellAt(pointer);
    const std::string what =
        "ctrl-v of " + (unreadable ? std::string("an unreadable clipboard") : offer.what);
    fSession.Log().Note(fHolding ? "paste, answer held" : "paste",
                        what + " at " + describe(pointer) + ", cell " + describe(target));
    fSession.Display().TypeKey('v', B_CONTROL_KEY, fSession.App()->boardWindow);
    if (fHolding) {
        // Only the newest paste is placed: its answer's place is taken by no earlier one.
        fHeldTargets = {target};
        Expect(before, {}, "a paste whose answer is held");
    } else {
        Expect(before, {PlacementOf(fClipboardCells, target)}, "a " + what);
    }
}

void PatternActions::AnswerHeld() {
    if (!fHolding) {
        Paste();
        return;
    }
    // Taken while the answers are still held, so that everything they bring counts as new.
    const Before before = Begin();
    std::vector<Placement> placements;
    // Held pastes are expected to get the clipboard's content at the time of the answer, not at
    // the time of the key. If A was pasted at (5, 5) and B then at (9, 9), B is expected at both.
    // This must be built before LetHeldAnswersGo(), which empties the targets.
    for (CellPlace target : fHeldTargets)
        placements.push_back(PlacementOf(fClipboardCells, target));
    LetHeldAnswersGo();
    Expect(before, placements, "the held pastes");
}

void PatternActions::PasteLarge() {
    constexpr int kSide = 300;
    std::string text = "x = " + std::to_string(kSide) + ", y = " + std::to_string(kSide) + "\n";
    // Writes 299 rows as "300o$" and the last as "300o!", where the "!" ends the pattern: 300 *
    // 300 = 90,000 live cells.
    for (int row = 1; row < kSide; ++row)
        text += std::to_string(kSide) + "o$";
    text += std::to_string(kSide) + "o!\n";
    fSession.Display().Server().ClipboardInMemory().SetText(std::move(text));
    // This paste is not checked, so no cells are kept to predict from.
    fClipboardCells.reset();
    fSession.Log().Note("paste large", fHolding ? "answer held" : "");
    fSession.Display().Server().InjectKey('v', B_CONTROL_KEY, fSession.BoardWindowId());
}

void PatternActions::LetHeldAnswersGo() {
    // Does nothing without a hold, so a caller need not know whether there is one.
    if (!fHolding)
        return;
    // Noted before the targets are cleared, as the note counts them.
    fSession.Log().Note("clipboard answers", std::to_string(fHeldTargets.size()) + " held");
    fHolding = false;
    fHeldTargets.clear();
    fSession.Display().Server().ClipboardInMemory().HoldAnswers(false);
}

void PatternActions::Copy() {
    const Before before = Begin();
    fSession.Log().Note("copy");
    fSession.Display().TypeKey('c', B_CONTROL_KEY, fSession.App()->boardWindow);
    // Copying must leave world as it was, write no lines and open no alert.
    Expect(before, {}, "a copy");
    const std::optional<std::string> text = fSession.Display().Server().ClipboardInMemory().Text();
    if (!text)
        fSession.Fail("a copy left no text on the clipboard");
    const PatternReading reading = readPattern(*text);
    // The copy has replaced the clipboard's text, so the record follows it; pastes still held are
    // then expected to place the copied cells.
    fClipboardCells.reset();
    if (reading.pattern)
        fClipboardCells = reading.pattern->cells;
    // While the simulation runs, the view may have moved on since the copy, so there is nothing
    // steady to compare with.
    if (!before.world)
        return;
    // Stopped: the copy is what the board view shows.
    if (acquire_sem_etc(life_sem, 1, B_RELATIVE_TIMEOUT, kLockBound) != B_OK)
        fSession.Fail("the lock on viewWorld is held for 10 s while stopped");
    std::vector<CellPlace> shown = cellsOf(fSession.App()->lifeView->viewWorld);
    release_sem(life_sem);
    // Sorting must put rows first, since the top is read from the first cell and the bottom from
    // the last. Left and right can be anywhere in between and need the loop.
    std::sort(shown.begin(), shown.end());
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!shown.empty()) {
        left = right = shown.front().x;
        top = shown.front().y, bottom = shown.back().y;
        for (CellPlace cell : shown)
            left = std::min(left, cell.x), right = std::max(right, cell.x);
    }
    // The differences are one less than the size: columns 0 to 9999 are 10000 cells wide and must
    // read back, while 0 to 10000 are 10001 wide and must be refused by the reader.
    if (right - left >= 10'000 || bottom - top >= 10'000) {
        if (reading.pattern)
            fSession.Fail("a copy of a board wider or taller than 10000 cells reads back");
        return;
    }
    if (!reading.pattern)
        fSession.Fail("a copy does not read back: " + reading.error);
    // The pattern's cells count from its own corner and the Pos line moves them back to the board:
    // cell (0, 1) with Pos=12,7 is (12, 8).
    const CellPlace shift = positionLine(*text);
    std::vector<CellPlace> copied;
    for (CellPlace cell : reading.pattern->cells)
        copied.push_back({cell.x + shift.x, cell.y + shift.y});
    // With both lists in the same order, the comparison does not depend on the order of writing,
    // yet still notices a cell that is missing, extra or doubled.
    std::sort(copied.begin(), copied.end());
    if (copied != shown)
        fSession.Fail("a copy reads back as " + std::to_string(copied.size()) + " cells at Pos " +
                      describe(shift) + ", the board shows " + std::to_string(shown.size()) +
                      " from " + describe(CellPlace{left, top}));
}

std::string PatternActions::WriteFile(const PatternOffer& offer) {
    static const char* const kNames[] = {".rle", ".cells", ".lif", ".txt"};
    // The counter gives each file a new name, so a file whose drop is still being handled is not
    // overwritten. The ending is drawn without regard to the text's format.
    const std::string path =
        fSession.Directory() + "/drop-" + std::to_string(++fFiles) + fSession.OneOf(kNames);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed on.
    std::ofstream(path, std::ios::binary) << offer.text;
    return path;
}

platform::DroppedItems PatternActions::DropItems(std::optional<std::vector<CellPlace>>* cells,
                                                 bool* alert, std::string* what) {
    const PatternOffer offer = randomPattern(fSession);
    *cells = offer.cells;
    *alert = false;
    const int kind = fSession.Between(0, 9);
    if (kind < 4) {
        *what = "a drop of text, " + offer.what;
        return {{}, offer.text};
    }
    if (kind < 8) {
        *what = "a drop of a file, " + offer.what;
        return {{WriteFile(offer)}, ""};
    }
    if (kind == 8) {
        *what = "a drop of two files, the first " + offer.what;
        *alert = true;
        return {{WriteFile(offer), WriteFile(randomPattern(fSession))}, ""};
    }
    cells->reset();
    if (fSession.Chance(0.5)) {
        *what = "a drop of a FIFO";
        const std::string fifo = fSession.Directory() + "/pattern.fifo";
        if (access(fifo.c_str(), F_OK) != 0 && mkfifo(fifo.c_str(), 0600) != 0)
            fSession.Fail("cannot make a FIFO to drop");
        return {{fifo}, ""};
    }
    *what = "a drop of a file that is not there";
    return {{fSession.Directory() + "/gone.rle"}, ""};
}

bool PatternActions::IsOnBoard(BPoint point) {
    // A drop goes to the top-most window there: an alert or a chooser may cover the board.
    const auto windows = fSession.Display().Server().Windows();
    const auto top = std::find_if(windows.rbegin(), windows.rend(), [&](const auto& window) {
        return window.frame.Contains(int32_t(std::floor(point.x)), int32_t(std::floor(point.y)));
    });
    return top != windows.rend() && top->id == fSession.BoardWindowId();
}

void PatternActions::Drop() {
    CloseSomeAlertIfMany();
    std::optional<std::vector<CellPlace>> cells;
    bool moreFiles = false;
    std::string what;
    platform::DroppedItems items = DropItems(&cells, &moreFiles, &what);
    const ScreenLayout& layout = fSession.Layout();
    const int where = fSession.Between(0, 9);
    const BPoint point = fSession.PointIn(where < 7   ? layout.board
                                          : where < 9 ? layout.verticalBar
                                                      : layout.horizontalBar);
    // A drop on the board window takes the place of a paste whose answer is held.
    if (fSession.Chance(0.3)) {
        fSession.Log().Note("drop quick", what + " at " + describe(point));
        if (IsOnBoard(point))
            fHeldTargets.clear();
        fSession.Display().Server().InjectDrop(point, std::move(items));
        return;
    }
    const Before before = Begin();
    const bool onBoard = IsOnBoard(point);
    if (onBoard)
        fHeldTargets.clear();
    const CellPlace target = CellAt(point);
    fSession.Log().Note("drop", what + " at " + describe(point) +
                                    (onBoard ? ", cell " + describe(target) : ", covered"));
    fSession.Display().Server().InjectDrop(point, std::move(items));
    std::vector<Placement> placements;
    if (onBoard) {
        Placement placement = PlacementOf(cells, target);
        placement.alert = placement.alert || moreFiles;
        placements.push_back(placement);
    }
    Expect(before, placements, what);
}

void PatternActions::CloseAlert() {
    std::vector<platform::HeadlessServer::WindowInfo> alerts;
    for (const auto& window : fSession.Display().Server().Windows()) {
        if (window.title == kAlertTitle)
            alerts.push_back(window);
    }
    if (alerts.empty())
        return;
    const auto& alert = alerts[size_t(fSession.Between(0, int(alerts.size()) - 1))];
    // Escape and Enter go straight to the alert by its id; the third way clicks its button and
    // therefore needs the button's place on the screen.
    const int way = fSession.Between(0, 2);
    auto& server = fSession.Display().Server();
    if (way < 2) {
        fSession.Log().Note(way == 0 ? "alert escape" : "alert enter");
        server.InjectKey(way == 0 ? B_ESCAPE : B_ENTER, 0, alert.id);
    } else {
        // The button stands at the bottom right, inside the window's border.
        std::optional<BRect> button;
        for (const BMessenger& messenger : platform::testing::HeadlessDisplay::Windows()) {
            // The window must be locked while its button is looked up and converted to screen
            // coordinates. One that cannot be locked is passed over, and the others are unlocked
            // before the loop goes on.
            BWindow* window = platform::testing::HeadlessDisplay::LockWindow(messenger);
            if (window == nullptr)
                continue;
            // The server's id is what ties the alert picked from the window list to the
            // application's own window object.
            if (window->NativeWindow() == alert.id) {
                if (auto* box = dynamic_cast<BAlert*>(window))
                    button = box->ButtonAt(0)->ConvertToScreen(box->ButtonAt(0)->Bounds());
            }
            window->Unlock();
        }
        if (!button)
            fSession.Fail("an alert has no button");
        const BPoint where = fSession.PointIn(button->InsetByCopy(2, 2));
        fSession.Log().Note("alert ok", describe(where));
        // A window clicked a moment ago may still raise itself as it handles the click.
        fSession.Settle();
        server.Raise(alert.id);
        fSession.Display().Click(where);
    }
    // Waits until the alert has left the server's list, so that a count of alerts taken next does
    // not include one that is about to go.
    const bool closed = platform::testing::HeadlessDisplay::WaitUntil(
        [&] {
            const auto windows = server.Windows();
            return std::none_of(windows.begin(), windows.end(),
                                [&](const auto& window) { return window.id == alert.id; });
        },
        kCloseBound);
    if (!closed)
        fSession.Fail("an alert did not close within 10 s");
}

} // namespace soak
