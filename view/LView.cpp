// SPDX-License-Identifier: MIT
#include "view/LView.h"

#include "app/Commands.h"
#include "app/Moxcel.h"
#include "app/PatternTransfer.h"
#include "app/Settings.h"
#include "engine/BoardFacts.h"
#include "engine/BoardProtocol.h"
#include "engine/FullSpeed.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Bitmap.h"
#include "platform/interface/Window.h"
#include "view/BoardEdit.h"
#include "view/CellGeometry.h"
#include "view/SmallScale.h"
#include "view/StrokeCells.h"
#include "view/VisibleCells.h"

#include <cmath>
#include <optional>

namespace {

constexpr rgb_color kGridColor = {100, 100, 100, 0};
// The pause between two samples of a drag.
constexpr bigtime_t kDragSampleInterval = 10000;

bool sameCell(const LPoint& a, const LPoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

LView::LView(BRect frame, const char* name)
    : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fScale(pixelsPerCell(zoom.load())) {}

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
    SetScale(fScale, TopLeftAnchor());
}

void LView::ClearWholeBoard() {
    BoardEdit edit(this);
    if (edit.Holds())
        edit.EraseAll();
}

void LView::Draw(BRect updateRect) {
    // Read once: a change of scale waits for the window's lock, which a drawing holds.
    const BoardScale scale = fScale;
    const bool gridLines = scale.AllowsGrid() && grid.load();
    if (gridLines)
        DrawGridLines(updateRect, scale.pixels);

    if (!acquireUnlessQuitting(life_sem))
        return;
    // Nothing shows outside the view's bounds, and an update paints nothing outside its
    // rectangle; a cell drawn during a drag needs only its own. So only the entries that can
    // meet both are visited.
    const BRect area = updateRect & Bounds();
    if (area.IsValid()) {
        if (scale.AllowsGrid())
            DrawCells(area, scale, gridLines);
        else
            DrawSmallScale(area, scale);
    }
    // The board the last hand-off gave is on the screen: full speed may hand off the next.
    if (IsUpdatingAll())
        shownBoardDrawn = true;
    const ReadoutFacts facts = fReadoutShown ? CurrentFacts() : ReadoutFacts{};
    release_sem(life_sem);
    if (fReadoutShown)
        DrawReadout(updateRect, facts);
}

void LView::DrawCells(BRect area, BoardScale scale, bool gridLines) {
    visitCellsMeeting(viewWorld, area, scale, [&](const LPoint& point) {
        FillRect(cellRect(point, scale, gridLines), B_SOLID_HIGH);
    });
}

void LView::DrawSmallScale(BRect area, BoardScale scale) {
    const BRect pixels(std::floor(area.left), std::floor(area.top), std::floor(area.right),
                       std::floor(area.bottom));
    fitPicture(fPicture, pixels);
    paintSmallScale(*fPicture, pixels.LeftTop(), viewWorld, scale, ViewColor(), HighColor());
    DrawBitmap(fPicture.get(), pixels.LeftTop());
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
    const LPoint pressed = cellAt(where, fScale);
    // The last cell the stroke made, once it has made one.
    std::optional<LPoint> reached;
    while (buttons == B_PRIMARY_MOUSE_BUTTON && !quitting) {
        GetMouse(&where, &buttons, true);
        const LPoint sampled = cellAt(where, fScale);
        // A quick drag may have left the pressed cell before this sample: the press still
        // makes its own cell, and the stroke goes on from there.
        if (!reached && !sameCell(pressed, sampled) && DrawAlongDrag(edit, pressed))
            reached = pressed;
        if (reached && !cellsTouch(*reached, sampled))
            StrokeTo(edit, *reached, sampled);
        else
            DrawAlongDrag(edit, sampled);
        reached = sampled;
        snooze(kDragSampleInterval);
    }
    if (buttons == B_SECONDARY_MOUSE_BUTTON && !quitting) {
        GetMouse(&where, &buttons, true);
        EraseUnder(edit, where);
    }
}

void LView::StrokeTo(BoardEdit& edit, const LPoint& from, const LPoint& to) {
    // Each cell as if a sample had found it, in the order of the path.
    for (const LPoint& cell : cellsOnLineAfter(from, to)) {
        if (!DrawAlongDrag(edit, cell))
            return;
    }
}

bool LView::DrawAlongDrag(BoardEdit& edit, const LPoint& cell) {
    if (!edit.MakeAlive(cell))
        return false;

    // Painted straight into the window's buffer, which reaches the screen at Unlock(): the user
    // sees each cell while still holding the button.
    Window()->Lock();
    fDrawingDirectly = true;
    Draw(cellRect(cell, fScale, false));
    fDrawingDirectly = false;
    Window()->Unlock();
    return true;
}

void LView::EraseUnder(BoardEdit& edit, BPoint where) {
    const LPoint point = cellAt(where, fScale);
    if (edit.Erase(point))
        edit.RedrawArea(cellRect(point, fScale, false));
}
