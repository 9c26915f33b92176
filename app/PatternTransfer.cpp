// SPDX-License-Identifier: MIT
#include "app/PatternTransfer.h"

#include "app/Commands.h"
#include "app/DroppedNames.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/PatternFileReader.h"
#include "engine/BoardFacts.h"
#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/Placement.h"
#include "patterns/text/RleWriter.h"
#include "platform/app/Clipboard.h"
#include "platform/interface/Alert.h"
#include "view/CellGeometry.h"
#include "view/LView.h"
#include "view/PatternCells.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";

// The alert breaks its lines at spaces: the spaces inside a number ("10 000") become no-break
// ones, so that a number stays on one line.
std::string withNumbersWhole(const std::string& text) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool inNumber = text[i] == ' ' && i > 0 && i + 1 < text.size() &&
                              isDigit(text[i - 1]) && isDigit(text[i + 1]);
        kept += inNumber ? "\u00a0" : std::string(1, text[i]);
    }
    return kept;
}

// Where a pattern goes, given its size.
using Placing = std::function<CellPlace(const Pattern&)>;

// Reads the text and places its pattern with the top-left of its live cells where `placing`
// says; nothing when it did, otherwise why not. A pattern without live cells changes nothing.
// The pattern's place, when it was placed, in `placed`.
std::optional<std::string> placeText(LView* view, std::string_view text, const Placing& placing,
                                     std::optional<CellBounds>* placed = nullptr) {
    const PatternReading reading = readPattern(text);
    if (!reading.pattern)
        return reading.error;
    const Pattern& pattern = *reading.pattern;
    const CellPlace topLeft = placing(pattern);
    if (std::optional<std::string> refusal = placementRefusal(pattern.cells, topLeft))
        return refusal;
    if (pattern.cells.empty())
        return std::nullopt;
    placeCells(view, pattern.cells, topLeft);
    if (placed != nullptr)
        *placed = CellBounds{topLeft.x, topLeft.y, topLeft.x + pattern.width - 1,
                             topLeft.y + pattern.height - 1};
    return std::nullopt;
}

Placing at(CellPlace topLeft) {
    return [topLeft](const Pattern&) { return topLeft; };
}

std::string fileName(std::string_view path) {
    // "patterns/glider.rle" gives "glider.rle"; a path without a slash is returned whole.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A newer paste or drop takes the place of the one awaited.
PendingTransfer& supersedePending() {
    PendingTransfer& pending = theApp()->pendingTransfer;
    pending.paste = 0;
    pending.droppedFile.Cancel();
    pending.droppedFile = PatternFileReader();
    return pending;
}

// Adds `line` to an alert's text, on a line of its own.
void appendLine(std::string& text, std::string_view line) {
    if (!text.empty())
        text += '\n';
    text += line;
}

// A line for each dropped file that another machine holds, naming that machine; a few of
// them, and how many more.
std::string elsewhereLines(const BMessage& drop) {
    std::string lines, uri, host;
    int32 count = 0;
    for (; drop.FindString("elsewhere", count, &uri) == B_OK; ++count) {
        if (size_t(count) >= kNamesShown)
            continue;
        drop.FindString("elsewhere host", count, &host);
        appendLine(lines, "Cannot place " + shortenedName(uri) +
                              ": the file is on another machine, " + shortenedName(host));
    }
    if (size_t(count) > kNamesShown)
        appendLine(lines, "\xe2\x80\xa6 and " + std::to_string(size_t(count) - kNamesShown) +
                              " more on other machines");
    return lines;
}

} // namespace

CellPlace centred(const Pattern& pattern) {
    return {kBoardMiddleLine - pattern.width / 2, kBoardMiddleLine - pattern.height / 2};
}

void alertNearBoard(const std::string& text) {
    if (quitting)
        return;
    BAlert* alert = new BAlert(kAlertTitle, withNumbersWhole(text).c_str());
    alert->PlaceNear(theApp()->boardWindow->Frame());
    alert->Go();
}

CellPlace topLeftVisibleCell(LView* view) {
    const BPoint origin = view->Bounds().LeftTop();
    const BoardScale scale = view->Scale();
    return {int32(std::floor(boardPositionAt(origin.x, scale))),
            int32(std::floor(boardPositionAt(origin.y, scale)))};
}

CellPlace pasteTarget(LView* view) {
    BPoint where;
    uint32 buttons = 0;
    view->GetMouse(&where, &buttons, false);
    if (!view->Bounds().Contains(where))
        return topLeftVisibleCell(view);
    const LPoint cell = cellAt(where, view->Scale());
    return {int32(cell.x), int32(cell.y)};
}

void requestPaste(LView* view, CellPlace target) {
    PendingTransfer& pending = supersedePending();
    pending.paste = ++pending.pastesAsked;
    BMessage reply(kPasteAnswerCommand);
    reply.AddInt32("x", target.x);
    reply.AddInt32("y", target.y);
    reply.AddInt64("paste", pending.paste);
    if (be_clipboard->RequestData(reply, BMessenger(view->Window())) != B_OK)
        alertNearBoard("Cannot paste: the clipboard cannot be read");
}

void placePasteAnswer(LView* view, const BMessage& answer) {
    PendingTransfer& pending = theApp()->pendingTransfer;
    if (pending.paste == 0 || answer.GetInt64("paste", 0) != pending.paste)
        return;
    pending.paste = 0;
    // Another read of the clipboard took this one's place: it has its own answer to give.
    if (answer.GetInt32("status", B_ERROR) == B_CANCELED)
        return;
    std::string text;
    if (answer.GetInt32("status", B_ERROR) != B_OK ||
        answer.FindString("text/plain", &text) != B_OK) {
        alertNearBoard(std::string("Cannot paste: ") +
                       answer.GetString("error", "the clipboard cannot be read"));
        return;
    }
    const CellPlace target = {answer.GetInt32("x", 0), answer.GetInt32("y", 0)};
    if (std::optional<std::string> refusal = placeText(view, text, at(target)))
        alertNearBoard("Cannot paste: " + *refusal);
}

void copyBoard(LView* view) {
    // Written out before the clipboard is locked, so other users of the clipboard do not wait for
    // it.
    const std::string text = writeRle(shownCells(view));
    be_clipboard->Lock();
    // Clear removes the previous contents in all their formats; the new text is published only by
    // Commit.
    be_clipboard->Clear();
    be_clipboard->Data()->AddString("text/plain", text);
    be_clipboard->Commit();
    be_clipboard->Unlock();
}

void placeDrop(LView* view, const BMessage& drop, CellPlace target) {
    PendingTransfer& pending = supersedePending();
    const std::string elsewhere = elsewhereLines(drop);
    std::string first;
    if (drop.FindString("path", 0, &first) != B_OK && !elsewhere.empty()) {
        alertNearBoard(elsewhere);
        return;
    }
    if (drop.FindString("path", 0, &first) != B_OK) {
        std::string text;
        drop.FindString("text/plain", &text);
        if (std::optional<std::string> refusal = placeText(view, text, at(target)))
            alertNearBoard("Cannot place the dropped text: " + *refusal);
        return;
    }
    std::vector<std::string> others;
    std::string path;
    for (int32 i = 1; drop.FindString("path", i, &path) == B_OK; ++i)
        others.push_back(fileName(path));
    BMessage reply(kDroppedFileCommand);
    reply.AddInt32("x", target.x);
    reply.AddInt32("y", target.y);
    std::string notPlaced = others.empty() ? ""
                                           : "Only the first file dropped is placed; not placed: " +
                                                 listedNames(others);
    if (!elsewhere.empty())
        appendLine(notPlaced, elsewhere);
    if (!notPlaced.empty())
        reply.AddString("others", notPlaced);
    pending.droppedFile = PatternFileReader::Start(first, reply, BMessenger(view->Window()));
}

void placeDroppedFile(LView* view, const BMessage& answer) {
    PendingTransfer& pending = theApp()->pendingTransfer;
    if (!pending.droppedFile.Answers(answer))
        return;
    pending.droppedFile = PatternFileReader();
    const PatternFile file = PatternFileReader::FileOf(answer);
    const CellPlace target = {answer.GetInt32("x", 0), answer.GetInt32("y", 0)};
    std::optional<std::string> refusal =
        file.error.empty() ? placeText(view, file.text, at(target)) : file.error;
    std::string said =
        refusal ? "Cannot place " + shortenedName(fileName(file.path)) + ": " + *refusal : "";
    if (const char* others = answer.GetString("others", nullptr))
        appendLine(said, others);
    if (!said.empty())
        alertNearBoard(said);
}

void readStartFile(const std::string& path) {
    PatternFileReader::Start(path, BMessage(kPlaceStartFileCommand),
                             BMessenger(theApp()->boardWindow));
}

void placeStartFile(LView* view, const BMessage& answer) {
    const PatternFile file = PatternFileReader::FileOf(answer);
    std::optional<CellBounds> placed;
    std::optional<std::string> refusal =
        file.error.empty() ? placeText(view, file.text, centred, &placed) : file.error;
    if (refusal) {
        std::fprintf(stderr, "moxcel: %s: %s\n", file.path.c_str(), refusal->c_str());
        alertNearBoard("Cannot open " + file.path + ": " + *refusal);
        return;
    }
    if (placed)
        view->PostShowWhole(*placed, true);
}
