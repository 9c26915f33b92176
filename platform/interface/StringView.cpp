// SPDX-License-Identifier: MIT
#include "platform/interface/StringView.h"

#include "platform/interface/private/ControlLook.h"

#include <cmath>

using platform::ControlLook;

BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode,
                         uint32 flags)
    : BView(frame, name, resizingMode, flags) {
    if (text != nullptr) {
        fText = text;
        fHasText = true;
    }
    SetViewColor(ControlLook::Panel());
    SetLowColor(ControlLook::Panel());
    SetHighColor(ControlLook::Text(true));
}

BStringView::~BStringView() = default;

void BStringView::SetText(const char* text) {
    bool hasText = text != nullptr;
    // Null and empty text count as different states. The text is compared only when both are
    // present, because a std::string must not be compared with a null pointer.
    if (hasText == fHasText && (!hasText || fText == text))
        return;
    fText = hasText ? text : "";
    fHasText = hasText;
    Invalidate();
}

void BStringView::SetAlignment(alignment flag) {
    if (flag == fAlignment)
        return;
    fAlignment = flag;
    Invalidate();
}

void BStringView::AttachedToWindow() {
    // This replaces view and low colours set before attaching; the high colour, used for the text,
    // is kept.
    if (BView* parent = Parent()) {
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
    BView::AttachedToWindow();
}

void BStringView::Draw(BRect) {
    if (!fHasText || fText.empty())
        return;
    BRect bounds = Bounds();
    float width = StringWidth(fText.c_str());
    float left = bounds.left;
    if (fAlignment == B_ALIGN_RIGHT)
        left = bounds.right + 1 - width;
    else if (fAlignment == B_ALIGN_CENTER)
        left = std::floor(bounds.left + (bounds.Width() + 1 - width) / 2);
    DrawString(fText.c_str(),
               BPoint(left, ControlLook::CenteredBaseline(this, bounds.top, bounds.bottom)));
}

// The height is that of a line even without text, while the width is then that of an empty string.
void BStringView::GetPreferredSize(float* width, float* height) {
    font_height font;
    GetFontHeight(&font);
    *width = std::ceil(StringWidth(Text() != nullptr ? Text() : ""));
    *height = std::ceil(font.ascent + font.descent);
}
