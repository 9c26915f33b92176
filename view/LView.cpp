// SPDX-License-Identifier: MIT
#include "view/LView.h"

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "app/PatternTransfer.h"
#include "app/Settings.h"
#include "engine/BoardFacts.h"
#include "engine/BoardProtocol.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/ScrollBar.h"
#include "platform/interface/Window.h"
#include "view/BoardEdit.h"
#include "view/CellGeometry.h"
#include "view/VisibleCells.h"

#include <cmath>

namespace {

constexpr rgb_color kGridColor = {100, 100, 100, 0};
// The pause between two samples of a drag.
constexpr bigtime_t kDragSampleInterval = 10000;

// The board square's pixels along either axis, 0 to 10001 x zoom.
float boardPixels(int32 cellSize) {
    return float(kBoardCellsOnASide * cellSize + 1);
}

bool sameCell(BPoint a, BPoint b) {
    const int32 cellSize = zoom.load();
    const LPoint first = cellAt(a, cellSize), second = cellAt(b, cellSize);
    return first.x == second.x && first.y == second.y;
}

} // namespace

LView::LView(BRect frame, const char* name) : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {}

LView::~LView() {
    MarkBoardGone();
    viewWorld.clear();
}

void LView::DetachedFromWindow() {
    MarkBoardGone();
}

void LView::MarkBoardGone() {
    if (boardGone)
        return;
    // Once the mark is set under compute_sem, no hand-off and no edit reaches this view.
    const bool holdsCompute = acquireComputeUnlessParked();
    boardGone = true;
    if (holdsCompute)
        release_sem(compute_sem);
}

void LView::AttachedToWindow() {
    // The board window's keys come to the board view.
    MakeFocus(true);
    FitScrollingToZoom(zoom.load());
}

void LView::KeyDown(const char* bytes, int32 numBytes) {
    if (numBytes == 1 && bytes[0] == char(B_DELETE)) {
        // Once quitting has begun the application may go at any moment.
        if (!quitting)
            ClearWholeBoard();
        return;
    }
    if (const uint32 command = boardKeyCommand(bytes, numBytes); command != 0) {
        // Once quitting has begun the application may go at any moment.
        if (!quitting)
            theApp()->PostToControls(command);
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void LView::ClearWholeBoard() {
    BoardEdit edit(this);
    if (edit.Holds())
        edit.EraseAll();
}

void LView::MessageReceived(BMessage* message) {
    if (message->what != B_SIMPLE_DATA) {
        BView::MessageReceived(message);
        return;
    }
    if (quitting)
        return;
    const LPoint cell = cellAt(message->GetPoint("where", B_ORIGIN), zoom.load());
    placeDrop(this, *message, {int32(cell.x), int32(cell.y)});
}

void LView::FitScrollingToZoom(int32 previousZoom) {
    const int32 cellSize = zoom.load();
    const BPoint origin = Bounds().LeftTop();
    for (orientation along : {B_HORIZONTAL, B_VERTICAL}) {
        BScrollBar* bar = ScrollBar(along);
        if (bar == nullptr)
            continue;
        const int32 topLeftCell = int32(along == B_HORIZONTAL ? origin.x : origin.y) / previousZoom;
        bar->SetContentLength(boardPixels(cellSize));
        bar->SetValue(float(topLeftCell * cellSize));
    }
}

void LView::Draw(BRect updateRect) {
    const int32 cellSize = zoom.load();
    const bool gridLines = grid.load();
    if (gridLines)
        DrawGridLines(updateRect, cellSize);

    if (!acquireUnlessQuitting(life_sem))
        return;
    // Whatever this call was asked to draw, nothing shows outside the view's bounds, so the
    // cells beyond them are left out (the platform would clip them all away).
    visitCellsMeeting(viewWorld, Bounds(), cellSize, [&](const LPoint& point) {
        FillRect(cellRect(point, cellSize, gridLines), B_SOLID_HIGH);
    });
    release_sem(life_sem);
}

void LView::DrawGridLines(BRect updateRect, int32 cellSize) {
    updateRect.PrintToStream();
    const int32 width = int32(std::ceil(double(updateRect.right - updateRect.left)));
    const int32 height = int32(std::ceil(double(updateRect.bottom - updateRect.top)));
    BeginLineArray(height / cellSize + width / cellSize + 4);

    const int32 left = int32(updateRect.left);
    for (int32 x = left - left % cellSize; float(x) <= updateRect.right; x += cellSize) {
        AddLine(BPoint(float(x), updateRect.top), BPoint(float(x), updateRect.bottom), kGridColor);
    }
    const int32 top = int32(updateRect.top);
    for (int32 y = top - top % cellSize; float(y) <= updateRect.bottom; y += cellSize) {
        AddLine(BPoint(updateRect.left, float(y)), BPoint(updateRect.right, float(y)), kGridColor);
    }
    EndLineArray();
}

void LView::MouseDown(BPoint where) {
    // Each cell of a drag is drawn as it is made, and an erased cell's area is redrawn: the
    // gesture as a whole redraws nothing more.
    BoardEdit edit(this, BoardEdit::Redraw::Nothing, BoardEdit::Lines::OneByOne);
    if (!edit.Holds())
        return;

    uint32 buttons = 0;
    GetMouse(&where, &buttons, true);
    const BPoint press = where;
    bool firstDragSample = true;
    while (buttons == B_PRIMARY_MOUSE_BUTTON && !quitting) {
        GetMouse(&where, &buttons, true);
        // A quick drag may have left the pressed cell before this sample: the press still
        // makes its own cell.
        if (firstDragSample && !sameCell(press, where))
            DrawAlongDrag(edit, press);
        firstDragSample = false;
        DrawAlongDrag(edit, where);
        snooze(kDragSampleInterval);
    }
    if (buttons == B_SECONDARY_MOUSE_BUTTON && !quitting) {
        GetMouse(&where, &buttons, true);
        EraseUnder(edit, where);
    }
}

void LView::DrawAlongDrag(BoardEdit& edit, BPoint where) {
    const int32 cellSize = zoom.load();
    const LPoint point = cellAt(where, cellSize);
    if (!edit.MakeAlive(point))
        return;

    // Painted straight into the window's buffer, which reaches the screen at Unlock(): the user
    // sees each cell while still holding the button.
    Window()->Lock();
    Draw(cellRect(point, cellSize, false));
    Window()->Unlock();
}

void LView::EraseUnder(BoardEdit& edit, BPoint where) {
    const int32 cellSize = zoom.load();
    const LPoint point = cellAt(where, cellSize);
    if (edit.Erase(point))
        edit.RedrawArea(cellRect(point, cellSize, false));
}
