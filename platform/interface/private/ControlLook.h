// SPDX-License-Identifier: MIT
#pragma once

// The controls' one look: their colours and the pieces they are drawn from, so that every
// control is quiet grey on the panel colour in the same way.
//
// Threads: the drawing calls draw into the given view, so they run where that view may draw
// (its window's thread, with the window locked). The colours are plain values.

#include "platform/values/GraphicsDefs.h"
#include "platform/values/Rect.h"

class BView;

namespace platform {

class ControlLook {
public:
    static rgb_color Panel();
    static rgb_color Text(bool enabled);
    static rgb_color Border(bool enabled);
    // The inside of a check box or of a slider's bar.
    static rgb_color Field(bool enabled);
    // The part of a slider's bar left of its thumb.
    static rgb_color Filled(bool enabled);
    static rgb_color Focus();
    // Behind selected text and the chosen entry of a list.
    static rgb_color Selection(bool focused);
    // `share` of the way from `from` to `to`.
    static rgb_color Mix(rgb_color from, rgb_color to, float share);

    // A raised face in `rect`: a border with its corner pixels left out, a fill that darkens
    // from top to bottom, and a light top edge; pressed, it is darker and sunken.
    static void DrawFace(BView* view, BRect rect, bool pressed, bool enabled);
    // A sunken field that holds text or a list: the field colour inside a border, which takes
    // the focus colour while the field has the keyboard focus.
    static void DrawField(BView* view, BRect rect, bool focused, bool enabled);
    // The baseline that centres one line of the view's font between `top` and `bottom`.
    static float CenteredBaseline(const BView* view, float top, float bottom);
    static void DrawLabel(BView* view, const char* label, BPoint baseline, bool enabled);
    // The quiet focus mark: a line under a label that starts at `left` on `baseline`.
    static void DrawFocusLine(BView* view, const char* label, BPoint baseline);
};

} // namespace platform
