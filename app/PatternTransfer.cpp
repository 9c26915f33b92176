// SPDX-License-Identifier: MIT
#include "app/PatternTransfer.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/Settings.h"
#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/Placement.h"
#include "patterns/text/RleWriter.h"
#include "platform/app/Clipboard.h"
#include "platform/interface/Alert.h"
#include "view/CellGeometry.h"
#include "view/LView.h"
#include "view/PatternCells.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";
// Where the built-in patterns start, and so the FILE argument's pattern.
constexpr CellPlace kStartFilePlace = {10, 10};

void showAlert(const std::string& text) {
    if (quitting)
        return;
    BAlert* alert = new BAlert(kAlertTitle, text.c_str());
    alert->PlaceNear(theApp()->boardWindow->Frame());
    alert->Go();
}

// Reads the text and places its pattern with the top-left of its live cells at `topLeft`;
// nothing when it did, otherwise why not. A pattern without live cells changes nothing.
std::optional<std::string> placeText(LView* view, std::string_view text, CellPlace topLeft) {
    const PatternReading reading = readPattern(text);
    if (!reading.pattern)
        return reading.error;
    if (std::optional<std::string> refusal = placementRefusal(reading.pattern->cells, topLeft))
        return refusal;
    if (!reading.pattern->cells.empty())
        placeCells(view, reading.pattern->cells, topLeft);
    return std::nullopt;
}

std::string fileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The dropped file's pattern placed, or why not.
std::optional<std::string> placeFile(LView* view, const std::string& path, CellPlace target) {
    const PatternFile file = readPatternFile(path);
    std::optional<std::string> refusal =
        file.error.empty() ? placeText(view, file.text, target) : file.error;
    if (refusal)
        return "Cannot place " + fileName(path) + ": " + *refusal;
    return std::nullopt;
}

} // namespace

CellPlace topLeftVisibleCell(LView* view) {
    const int32 cellSize = zoom.load();
    const BPoint origin = view->Bounds().LeftTop();
    return {int32(origin.x) / cellSize, int32(origin.y) / cellSize};
}

CellPlace pasteTarget(LView* view) {
    BPoint where;
    uint32 buttons = 0;
    view->GetMouse(&where, &buttons, false);
    if (!view->Bounds().Contains(where))
        return topLeftVisibleCell(view);
    const LPoint cell = cellAt(where, zoom.load());
    return {int32(cell.x), int32(cell.y)};
}

void requestPaste(LView* view, CellPlace target) {
    BMessage reply(kPasteAnswerCommand);
    reply.AddInt32("x", target.x);
    reply.AddInt32("y", target.y);
    if (be_clipboard->RequestData(reply, BMessenger(view->Window())) != B_OK)
        showAlert("Cannot paste: the clipboard cannot be read");
}

void placePasteAnswer(LView* view, const BMessage& answer) {
    std::string text;
    if (answer.GetInt32("status", B_ERROR) != B_OK ||
        answer.FindString("text/plain", &text) != B_OK) {
        showAlert(std::string("Cannot paste: ") +
                  answer.GetString("error", "the clipboard cannot be read"));
        return;
    }
    const CellPlace target = {answer.GetInt32("x", 0), answer.GetInt32("y", 0)};
    if (std::optional<std::string> refusal = placeText(view, text, target))
        showAlert("Cannot paste: " + *refusal);
}

void copyBoard(LView* view) {
    const std::string text = writeRle(shownCells(view));
    be_clipboard->Lock();
    be_clipboard->Clear();
    be_clipboard->Data()->AddString("text/plain", text);
    be_clipboard->Commit();
    be_clipboard->Unlock();
}

void placeDrop(LView* view, const BMessage& drop, CellPlace target) {
    std::string first;
    if (drop.FindString("path", 0, &first) != B_OK) {
        std::string text;
        drop.FindString("text/plain", &text);
        if (std::optional<std::string> refusal = placeText(view, text, target))
            showAlert("Cannot place the dropped text: " + *refusal);
        return;
    }
    std::string said = placeFile(view, first, target).value_or("");
    std::string others;
    std::string path;
    for (int32 i = 1; drop.FindString("path", i, &path) == B_OK; ++i)
        others += (others.empty() ? "" : ", ") + fileName(path);
    if (!others.empty()) {
        said += (said.empty() ? "" : "\n") +
                std::string("Only the first file dropped is placed; ") + "not placed: " + others;
    }
    if (!said.empty())
        showAlert(said);
}

void placeStartFile(LView* view, const PatternFile& file) {
    // A file that could not be read has been said on standard error already.
    if (!file.error.empty()) {
        showAlert("Cannot open " + file.path + ": " + file.error);
        return;
    }
    if (std::optional<std::string> refusal = placeText(view, file.text, kStartFilePlace)) {
        std::fprintf(stderr, "moxcel: %s: %s\n", file.path.c_str(), refusal->c_str());
        showAlert("Cannot open " + file.path + ": " + *refusal);
    }
}
