// SPDX-License-Identifier: MIT
#include "platform/interface/CheckBox.h"

#include "platform/interface/private/ControlLook.h"

#include <algorithm>
#include <cmath>

using platform::ControlLook;

namespace {

constexpr float kBoxSize = 13;
constexpr float kLabelGap = 4;

} // namespace

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
                     uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {}

BCheckBox::~BCheckBox() = default;

void BCheckBox::SetValue(int32 value) {
    BControl::SetValue(value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
}

// Centres the box vertically, rounding up the page: in a view 20 pixels high, (19 + 1 - 13) / 2 =
// 3.5 becomes 3, and the box covers rows 3 to 15.
BRect BCheckBox::BoxRect() const {
    BRect bounds = Bounds();
    float top = std::floor(bounds.top + (bounds.Height() + 1 - kBoxSize) / 2);
    return BRect(bounds.left, top, bounds.left + kBoxSize - 1, top + kBoxSize - 1);
}

void BCheckBox::Draw(BRect) {
    bool enabled = IsEnabled();
    BRect box = BoxRect();
    SetHighColor(IsPressed()
                     ? ControlLook::Mix(ControlLook::Field(enabled), ControlLook::Panel(), 0.6f)
                     : ControlLook::Field(enabled));
    // Inset by one pixel because the outline drawn next covers the outermost ring.
    FillRect(box.InsetByCopy(1, 1));
    SetHighColor(ControlLook::Border(enabled));
    StrokeRect(box);
    if (Value() == B_CONTROL_ON) {
        // A tick two pixels thick: down to the lower left third, then up to the right.
        BPoint start(box.left + 2, box.top + 6), turn(box.left + 5, box.top + 9),
            end(box.left + 10, box.top + 3);
        SetHighColor(ControlLook::Text(enabled));
        // The second pass repeats both strokes one pixel lower. For a box at (0, 3) the first runs
        // from (2, 9) through (5, 12) to (10, 6), and the lowest point of the second, 13, is still
        // inside the outline at 15.
        for (float dy = 0; dy <= 1; ++dy) {
            StrokeLine(start + BPoint(0, dy), turn + BPoint(0, dy));
            StrokeLine(turn + BPoint(0, dy), end + BPoint(0, dy));
        }
    }
    const char* label = Label();
    if (label == nullptr)
        return;
    BRect bounds = Bounds();
    // With the box at the left edge its right side is 12, so the label starts at 12 + 1 + 4 = 17.
    BPoint baseline(box.right + 1 + kLabelGap,
                    ControlLook::CenteredBaseline(this, bounds.top, bounds.bottom));
    ControlLook::DrawLabel(this, label, baseline, enabled);
    if (ShowsFocus())
        ControlLook::DrawFocusLine(this, label, baseline);
}

void BCheckBox::MouseDown(BPoint) {
    BeginPress();
}

void BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*) {
    FollowPress(where);
}

void BCheckBox::MouseUp(BPoint where) {
    if (EndPress(where))
        Toggle();
}

void BCheckBox::KeyDown(const char* bytes, int32 numBytes) {
    if (IsActivationKey(bytes, numBytes)) {
        Toggle();
        return;
    }
    BControl::KeyDown(bytes, numBytes);
}

// A label 50 wide gives 13 + 4 + 50 + 1 = 68. The height never falls below 14, the box plus one,
// however small the font.
void BCheckBox::GetPreferredSize(float* width, float* height) {
    font_height font;
    GetFontHeight(&font);
    const char* label = Label();
    *width = kBoxSize + kLabelGap + std::ceil(StringWidth(label != nullptr ? label : "")) + 1;
    *height = std::max(kBoxSize, std::ceil(font.ascent + font.descent)) + 1;
}

void BCheckBox::Toggle() {
    // The value changes first, so whatever Invoke() sets off finds the new state.
    SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
    Invoke();
}
