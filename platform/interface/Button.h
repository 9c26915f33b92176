// SPDX-License-Identifier: MIT
#pragma once

// A push button: its label centred on a raised face. It looks pressed while the primary button
// is held over it and sends its message when that button is released over it; Space or Enter
// sends it when the button has the keyboard focus.
//
// Threads: as BControl.

#include "platform/interface/Control.h"

class BButton : public BControl {
public:
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
            uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
            uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BButton() override;

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    // Room for the label with a margin, and the height of a standard button.
    void GetPreferredSize(float* width, float* height) override;
};
