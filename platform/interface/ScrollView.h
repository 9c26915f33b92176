// SPDX-License-Identifier: MIT
#pragma once

// A view around a target view with scroll bars along its right and bottom edges and an
// optional border.
//
// Its frame is the target's frame widened by the border and the bars (15 pixels each); the
// target moves inside to the same place on the screen. The horizontal bar follows the left,
// right and bottom edges, the vertical one the top, bottom and right edges.
//
// It scrolls its target by the keys the target leaves to it (the arrows by a small step, Page
// Up and Page Down by a page, Home to the start of both ranges, End to their ends) and by the
// wheel turned over it (three small steps a notch; down and up, or across with Shift held).
//
// Threads: a view like any other; it belongs to its window's thread and lock.

#include "platform/interface/ScrollBar.h"
#include "platform/interface/View.h"

class BScrollView : public BView {
public:
    // The bars' range when nobody sets one: enough to scroll far beyond the first screen.
    static constexpr float B_DEFAULT_SCROLL_RANGE = 10000.0f;

    BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                uint32 flags = 0, bool horizontal = false, bool vertical = false,
                border_style border = B_FANCY_BORDER);

    BScrollBar* ScrollBar(orientation direction) const;
    BView* Target() const { return fTarget; }
    border_style Border() const { return fBorder; }
    // The border's outer line in the focus colour, which a target that has the keyboard focus
    // asks for (a list does, from MakeFocus), so that the focus shows around it.
    void SetBorderHighlighted(bool highlighted);
    bool IsBorderHighlighted() const { return fHighlighted; }

    void Draw(BRect updateRect) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MessageReceived(BMessage* message) override;

private:
    // Moves the bar's value by `steps` small steps, or to one end of its range.
    static void ScrollBy(BScrollBar* bar, float steps);
    static void ScrollByPage(BScrollBar* bar, float pages);
    static void ScrollToEnd(BScrollBar* bar, bool far);

    static float BorderSize(border_style border);
    static BRect FrameAround(const BView* target, bool horizontal, bool vertical,
                             border_style border);

    BView* fTarget;
    border_style fBorder;
    bool fHighlighted = false;
    BScrollBar* fHorizontal = nullptr;
    BScrollBar* fVertical = nullptr;
};
