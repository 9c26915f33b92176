// SPDX-License-Identifier: MIT
#pragma once

// The board view: draws its own copy of the board, viewWorld, edits the board with the mouse,
// and has the board window's keys.
//
// Draw, MouseDown, KeyDown and MessageReceived run on the board window's thread with the
// window locked. The simulation's keys, the scale's keys (+, -, F), Ctrl with the wheel and the
// FILE argument's placement only post to the controls window, never locking it; that window's
// thread applies a change of scale with SetScale, holding the board window's lock, so the
// scale changes only on that thread and is read under the lock. viewWorld, viewGeneration and
// handOffRate are read and written only with life_sem held, by this view's Draw and by the
// hand-off and the edits on other threads, which reach the view only while they hold
// compute_sem and only while boardGone is false.

#include "engine/BoardFacts.h"
#include "engine/World.h"
#include "platform/interface/View.h"
#include "view/FitScale.h"
#include "view/Readout.h"

#include <cstdint>
#include <memory>
#include <string>

class BBitmap;
class BoardEdit;
class BMessage;

// A board position that a change of scale keeps in its place: `position` in cells from the
// edge line 0 (not always whole), shown `at` so many pixels from the view's visible top-left.
struct ScaleAnchor {
    BPoint position;
    BPoint at;
};

class LView : public BView {
public:
    LView(BRect frame, const char* name);
    ~LView() override;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    // Leaving the window ends the board view for good (boardGone), before the platform clears
    // the view's window pointer, which the other threads' redraw requests read.
    void DetachedFromWindow() override;
    // The simulation's and the scale's keys go to the controls window as its commands; Delete
    // clears the board here and I shows or hides the readout; the scroll view takes the others.
    void KeyDown(const char* bytes, int32 numBytes) override;
    // A drop on the board view is placed at the cell under its point; Ctrl with the wheel
    // changes the scale around the pointer.
    void MessageReceived(BMessage* message) override;

    // --- The scale (view/BoardScaling.cpp). With the window locked.
    BoardScale Scale() const { return fScale; }
    // Draws at `scale` from now on, with the scroll bars over the whole board square, and
    // scrolls so that the anchor's position shows at its place, as far as the range allows.
    // The controls window's thread only (ChangeScale, SetZoom).
    void SetScale(BoardScale scale, const ScaleAnchor& anchor);
    // What a change by the keys or the slider keeps: the top-left visible cell. While the view
    // has not moved since the last change, the anchor of that change, so that steps down and
    // back up again return to the same cell where a smaller scale could not scroll there.
    ScaleAnchor TopLeftAnchor() const;
    // The same for the board position under a point of the visible area.
    ScaleAnchor AnchorAt(BPoint atInView) const;
    // Asks the controls window to show the scale and anchor of the message given: Fit, the
    // keys, the wheel and the FILE argument's placement.
    void PostScaleChange(BMessage& change) const;
    // Shows the live cells of the square whole, at the largest scale up to 25 pixels a cell,
    // in the middle of the view; nothing on an empty board.
    void PostFit();
    // Scrolls so that the cells stand in the middle of the view: at the scale of the moment
    // when they fit at it and `keepScaleThatFits`, else at the scale that Fit would choose.
    void PostShowWhole(const CellBounds& cells, bool keepScaleThatFits);

    // --- The readout (view/ReadoutDrawing.cpp). With the window locked.
    bool ReadoutShown() const { return fReadoutShown; }
    void ShowReadout(bool shown);
    // A run has stopped: a readout that shows is drawn again, without the rate.
    void RunStopped();
    // The text the readout shows now, and its box in view coordinates; empty and invalid while
    // it is hidden or not drawn yet.
    const std::string& ReadoutText() const { return fReadoutText; }
    BRect ReadoutFrame() const { return ReadoutBox(fReadoutText); }

    Board viewWorld;
    // The generation count of the board viewWorld shows (worldGeneration as it was handed off
    // or edited with it); guarded by life_sem like viewWorld.
    std::uint64_t viewGeneration = 0;
    // When the compute thread's hand-offs came, for the readout's rate; under life_sem.
    HandOffRate handOffRate;

private:
    static void MarkBoardGone();
    void DrawGridLines(BRect updateRect, int32 cellSize);
    void DrawCells(BRect area, BoardScale scale, bool gridLines);
    void DrawSmallScale(BRect area, BoardScale scale);
    // Draws the readout over the cells, if shown; `facts` read under life_sem by the caller.
    void DrawReadout(BRect updateRect, const ReadoutFacts& facts);
    // The readout's box for that text, in view coordinates.
    BRect ReadoutBox(const std::string& text) const;
    ReadoutFacts CurrentFacts() const;
    // The cells of the line from one cell to the other, each made and drawn as a sample's is.
    void StrokeTo(BoardEdit& edit, const LPoint& from, const LPoint& to);
    bool DrawAlongDrag(BoardEdit& edit, const LPoint& cell);
    void EraseUnder(BoardEdit& edit, BPoint where);
    // Delete: every cell of both boards goes, wherever it lies.
    void ClearWholeBoard();
    void ZoomAtPointer(BMessage* wheel);

    BoardScale fScale = pixelsPerCell(kSmallestZoom);
    // The last change of scale: its anchor, and where it left the view.
    ScaleAnchor fAnchor{};
    BPoint fAnchoredOrigin{-1, -1};
    BoardScale fAnchoredScale;
    // The picture that small scales are drawn through, kept from one drawing to the next.
    std::unique_ptr<BBitmap> fPicture;

    bool fReadoutShown = false;
    // The text the readout last showed, for an update that covers only part of its box.
    std::string fReadoutText;
    // Set while a gesture draws a cell itself, outside any update.
    bool fDrawingDirectly = false;
};
