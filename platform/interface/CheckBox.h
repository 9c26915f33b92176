// SPDX-License-Identifier: MIT
#pragma once

// A check box: a small box, ticked when the value is B_CONTROL_ON, with its label to the
// right. A click (press and release over it with the primary button) toggles the value and
// sends the message; so do Space and Enter when it has the keyboard focus.
//
// Threads: as BControl.

#include "platform/interface/Control.h"

class BCheckBox : public BControl {
public:
    BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
              uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
              uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BCheckBox() override;

    // Any value but B_CONTROL_OFF is B_CONTROL_ON.
    void SetValue(int32 value) override;

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    // The box, centred on the frame's height at its left.
    BRect BoxRect() const;
    void Toggle();
};
