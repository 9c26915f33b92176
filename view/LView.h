// SPDX-License-Identifier: MIT
#pragma once

// The board view: draws its own copy of the board, viewWorld, edits the board with the mouse,
// and has the board window's keys.
//
// Draw, MouseDown and KeyDown run on the board window's thread with the window locked; KeyDown
// only posts the simulation's keys to the controls window, never locking it. viewWorld is
// read and written only with life_sem held, by this view's Draw and by the hand-off and the
// edits on other threads, which reach the view only while they hold compute_sem and only while
// boardGone is false.

#include "engine/World.h"
#include "platform/interface/View.h"

#include <cstdint>

class BoardEdit;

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
    // The simulation's keys go to the controls window as its commands; Delete clears the board
    // here; the scroll view takes the others.
    void KeyDown(const char* bytes, int32 numBytes) override;
    // A drop on the board view is placed at the cell under its point.
    void MessageReceived(BMessage* message) override;

    // The scroll bars reach over the whole board square at the current zoom; after a change
    // from `previousZoom`, the top-left visible cell stays where it was. With the window
    // locked.
    void FitScrollingToZoom(int32 previousZoom);

    Board viewWorld;
    // The generation count of the board viewWorld shows (worldGeneration as it was handed off
    // or edited with it); guarded by life_sem like viewWorld.
    std::uint64_t viewGeneration = 0;

private:
    static void MarkBoardGone();
    void DrawGridLines(BRect updateRect, int32 cellSize);
    void DrawAlongDrag(BoardEdit& edit, BPoint where);
    void EraseUnder(BoardEdit& edit, BPoint where);
    // Delete: every cell of both boards goes, wherever it lies.
    void ClearWholeBoard();
};
