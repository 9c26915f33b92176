#pragma once

// The board view: draws its own copy of the board, viewWorld, and edits the board with the
// mouse.
//
// Draw and MouseDown run on the board window's thread with the window locked. viewWorld is
// read and written only with life_sem held, by this view's Draw and by the hand-off and the
// edits on other threads, which reach the view only while they hold compute_sem and only while
// boardGone is false.

#include "engine/World.h"
#include "platform/interface/View.h"

#include <atomic>

class LView : public BView {
public:
    LView(BRect frame, const char* name);
    ~LView() override;

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    // Leaving the window ends the board view for good (boardGone), before the platform clears
    // the view's window pointer, which the other threads' redraw requests read.
    void DetachedFromWindow() override;

    Board viewWorld;

private:
    static void MarkBoardGone();
    void DrawGridLines(BRect updateRect, int32 cellSize);
    void DrawAlongDrag(BPoint where);
    void EraseUnder(BPoint where);
};

// Set when the board view leaves its window (or is destroyed without one), with compute_sem
// held unless the compute thread keeps it for good; from then on nothing may touch the view.
extern std::atomic<bool> boardGone;
