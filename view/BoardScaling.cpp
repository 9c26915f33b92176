// SPDX-License-Identifier: MIT
// The board view's scale: how a change keeps its anchor, what the keys, the wheel and Fit ask
// the controls window for.

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "app/PatternTransfer.h"
#include "engine/BoardProtocol.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/ScrollBar.h"
#include "platform/interface/Window.h"
#include "platform/values/InputDefs.h"
#include "view/CellGeometry.h"
#include "view/LView.h"

#include <cmath>

namespace {

// Ctrl+F and the like are not the board's keys.
constexpr uint32 kKeyModifiersTaken = B_CONTROL_KEY | B_COMMAND_KEY;

BMessage scaleSteps(int32 steps, const ScaleAnchor& anchor) {
    BMessage change(kScaleCommand);
    change.AddInt32("steps", steps);
    change.AddPoint("anchor", anchor.position);
    change.AddPoint("at", anchor.at);
    return change;
}

} // namespace

void LView::SetScale(BoardScale scale, const ScaleAnchor& anchor) {
    fScale = scale;
    const BPoint origin(std::floor(pixelOfBoardPosition(anchor.position.x, scale) - anchor.at.x),
                        std::floor(pixelOfBoardPosition(anchor.position.y, scale) - anchor.at.y));
    for (orientation along : {B_HORIZONTAL, B_VERTICAL}) {
        BScrollBar* bar = ScrollBar(along);
        if (bar == nullptr)
            continue;
        bar->SetContentLength(boardPixels(scale));
        bar->SetValue(along == B_HORIZONTAL ? origin.x : origin.y);
    }
    fAnchor = anchor;
    fAnchoredOrigin = Bounds().LeftTop();
    fAnchoredScale = scale;
}

ScaleAnchor LView::AnchorAt(BPoint atInView) const {
    const BPoint origin = Bounds().LeftTop();
    if (origin == fAnchoredOrigin && fScale == fAnchoredScale && fAnchor.at == atInView)
        return fAnchor;
    const BPoint seen = origin + atInView;
    return {BPoint(float(boardPositionAt(seen.x, fScale)), float(boardPositionAt(seen.y, fScale))),
            atInView};
}

ScaleAnchor LView::TopLeftAnchor() const {
    ScaleAnchor anchor = AnchorAt(B_ORIGIN);
    // The whole cell whose pixels the corner shows.
    anchor.position = BPoint(std::floor(anchor.position.x), std::floor(anchor.position.y));
    return anchor;
}

void LView::PostScaleChange(BMessage& change) const {
    // Once quitting has begun the application may go at any moment.
    if (!quitting)
        theApp()->PostToControls(change);
}

void LView::PostFit() {
    if (!acquireUnlessQuitting(life_sem))
        return;
    const std::optional<CellBounds> cells = liveCellBounds(viewWorld);
    release_sem(life_sem);
    if (cells)
        PostShowWhole(*cells, false);
}

void LView::PostShowWhole(const CellBounds& cells, bool keepScaleThatFits) {
    const BRect bounds = Bounds();
    const float width = bounds.Width() + 1, height = bounds.Height() + 1;
    const BoardScale scale = keepScaleThatFits && fitsAt(cells, fScale, width, height)
                                 ? fScale
                                 : fittingScale(cells, width, height);
    BMessage change(kScaleCommand);
    change.AddInt32("pixels", scale.pixels);
    change.AddInt32("cells", scale.cells);
    change.AddPoint("anchor", middleOf(cells));
    change.AddPoint("at", BPoint(std::floor(width / 2), std::floor(height / 2)));
    PostScaleChange(change);
}

void LView::KeyDown(const char* bytes, int32 numBytes) {
    if (numBytes == 1 && bytes[0] == char(B_DELETE)) {
        // Once quitting has begun the application may go at any moment.
        if (!quitting)
            ClearWholeBoard();
        return;
    }
    const BMessage* key = Window()->CurrentMessage();
    const uint32 modifiers = key != nullptr ? uint32(key->GetInt32("modifiers", 0)) : 0;
    if (numBytes == 1 && (modifiers & kKeyModifiersTaken) == 0) {
        switch (bytes[0]) {
        case '+':
        case '=': {
            BMessage change = scaleSteps(1, TopLeftAnchor());
            PostScaleChange(change);
            return;
        }
        case '-': {
            BMessage change = scaleSteps(-1, TopLeftAnchor());
            PostScaleChange(change);
            return;
        }
        case 'f':
        case 'F':
            PostFit();
            return;
        case 'i':
        case 'I':
            ShowReadout(!fReadoutShown);
            return;
        default:
            break;
        }
    }
    if (const uint32 command = boardKeyCommand(bytes, numBytes); command != 0) {
        // Once quitting has begun the application may go at any moment.
        if (!quitting)
            theApp()->PostToControls(command);
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void LView::MessageReceived(BMessage* message) {
    if (message->what == B_MOUSE_WHEEL_CHANGED &&
        (uint32(message->GetInt32("modifiers", 0)) & B_CONTROL_KEY) != 0 &&
        message->GetFloat("be:wheel_delta_y", 0) != 0) {
        ZoomAtPointer(message);
        return;
    }
    if (message->what != B_SIMPLE_DATA) {
        BView::MessageReceived(message);
        return;
    }
    if (quitting)
        return;
    const LPoint cell = cellAt(message->GetPoint("where", B_ORIGIN), fScale);
    placeDrop(this, *message, {int32(cell.x), int32(cell.y)});
}

void LView::ZoomAtPointer(BMessage* wheel) {
    // Turned away from the user (up) it zooms in, one step a notch.
    const float notches = wheel->GetFloat("be:wheel_delta_y", 0);
    const int32 steps = notches < 0 ? std::max(1, int32(std::lround(-notches)))
                                    : -std::max(1, int32(std::lround(notches)));
    const BPoint pointer = ConvertFromScreen(wheel->GetPoint("screen_where", B_ORIGIN));
    BMessage change = scaleSteps(steps, AnchorAt(pointer - Bounds().LeftTop()));
    PostScaleChange(change);
}
