// SPDX-License-Identifier: MIT
#include "platform/interface/Button.h"

#include "platform/interface/private/ControlLook.h"

#include <algorithm>
#include <cmath>

using platform::ControlLook;

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
                 uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {}

BButton::~BButton() = default;

void BButton::Draw(BRect) {
    BRect bounds = Bounds();
    ControlLook::DrawFace(this, bounds, IsPressed(), IsEnabled());
    const char* label = Label();
    // The focus line is placed by the label, so a button without one shows neither.
    if (label == nullptr)
        return;
    float width = StringWidth(label);
    // Pressed, the label sinks with the face.
    float sink = IsPressed() ? 1 : 0;
    // Width() is one less than the number of pixels, hence the + 1: bounds from 0 to 79 and a
    // label 30 wide give (79 + 1 - 30) / 2 = 25, or 26 when pressed.
    BPoint baseline(std::floor(bounds.left + (bounds.Width() + 1 - width) / 2) + sink,
                    ControlLook::CenteredBaseline(this, bounds.top, bounds.bottom) + sink);
    ControlLook::DrawLabel(this, label, baseline, IsEnabled());
    if (ShowsFocus())
        ControlLook::DrawFocusLine(this, label, baseline);
}

void BButton::MouseDown(BPoint) {
    BeginPress();
}

void BButton::MouseMoved(BPoint where, uint32, const BMessage*) {
    FollowPress(where);
}

void BButton::MouseUp(BPoint where) {
    if (EndPress(where))
        Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes) {
    if (IsActivationKey(bytes, numBytes)) {
        Invoke();
        return;
    }
    BControl::KeyDown(bytes, numBytes);
}

// A label 30 wide would need 54 and so gets the minimum of 60; one 50 wide gets 74.
void BButton::GetPreferredSize(float* width, float* height) {
    font_height font;
    GetFontHeight(&font);
    const char* label = Label();
    *width = std::max(60.0f, std::ceil(StringWidth(label != nullptr ? label : "")) + 24);
    *height = std::ceil(font.ascent + font.descent) + 10;
}
