// SPDX-License-Identifier: MIT
#include "platform/interface/private/ControlLook.h"

#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/View.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kFaceTop = {250, 250, 250, 255};
constexpr rgb_color kFaceBottom = {224, 224, 224, 255};
constexpr rgb_color kPressedTop = {190, 190, 190, 255};
constexpr rgb_color kPressedBottom = {206, 206, 206, 255};
constexpr rgb_color kDisabledFace = {228, 228, 228, 255};

// `share` must lie between 0 and 1, or the result can leave the range of a byte. The difference is
// taken in float because it may be negative: from 250 to 224 at 0.5 gives 250 - 13 = 237.
uint8 mix_channel(uint8 from, uint8 to, float share) {
    return uint8(std::lround(float(from) + (float(to) - float(from)) * share));
}

} // namespace

rgb_color ControlLook::Panel() {
    return ui_color(B_PANEL_BACKGROUND_COLOR);
}

rgb_color ControlLook::Text(bool enabled) {
    rgb_color text = ui_color(B_PANEL_TEXT_COLOR);
    return enabled ? text : Mix(text, Panel(), 0.6f);
}

rgb_color ControlLook::Border(bool enabled) {
    rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
    return enabled ? border : Mix(border, Panel(), 0.55f);
}

rgb_color ControlLook::Field(bool enabled) {
    rgb_color field = Mix(ui_color(B_CONTROL_BACKGROUND_COLOR), kWhite, 0.5f);
    return enabled ? field : kDisabledFace;
}

rgb_color ControlLook::Filled(bool enabled) {
    rgb_color filled = Mix(ui_color(B_CONTROL_HIGHLIGHT_COLOR), kWhite, 0.35f);
    return enabled ? filled : Mix(filled, Panel(), 0.7f);
}

rgb_color ControlLook::Focus() {
    return ui_color(B_NAVIGATION_BASE_COLOR);
}

rgb_color ControlLook::Selection(bool focused) {
    rgb_color highlight = ui_color(B_CONTROL_HIGHLIGHT_COLOR);
    return focused ? Mix(highlight, kWhite, 0.55f) : Mix(Panel(), kWhite, 0.2f);
}

rgb_color ControlLook::Mix(rgb_color from, rgb_color to, float share) {
    return {mix_channel(from.red, to.red, share), mix_channel(from.green, to.green, share),
            mix_channel(from.blue, to.blue, share), 255};
}

void ControlLook::DrawFace(BView* view, BRect rect, bool pressed, bool enabled) {
    if (rect.Width() < 2 || rect.Height() < 2)
        return;
    BRect inside = rect.InsetByCopy(1, 1);
    // Pressed, the gradient runs the other way, from 190 at the top to 206 at the bottom;
    // disabled, both ends are equal and the face is flat.
    rgb_color top = !enabled ? kDisabledFace : pressed ? kPressedTop : kFaceTop;
    rgb_color bottom = !enabled ? kDisabledFace : pressed ? kPressedBottom : kFaceBottom;
    float rows = inside.Height();
    // A rectangle includes its last pixel, so a height of 10 is 11 rows: with the light edge and
    // four borders that makes 16 lines, or 10 + 6.
    view->BeginLineArray(int32(rows) + 6);
    for (float y = inside.top; y <= inside.bottom; ++y) {
        // A face of height 2 has a single inner row, where `rows` is 0 and must not divide.
        float share = rows > 0 ? (y - inside.top) / rows : 0;
        view->AddLine(BPoint(inside.left, y), BPoint(inside.right, y), Mix(top, bottom, share));
    }
    if (enabled && !pressed)
        view->AddLine(inside.LeftTop(), inside.RightTop(), kWhite);
    // The corners stay the view colour, which rounds the face a little.
    rgb_color border = Border(enabled);
    view->AddLine(BPoint(rect.left + 1, rect.top), BPoint(rect.right - 1, rect.top), border);
    view->AddLine(BPoint(rect.left + 1, rect.bottom), BPoint(rect.right - 1, rect.bottom), border);
    view->AddLine(BPoint(rect.left, rect.top + 1), BPoint(rect.left, rect.bottom - 1), border);
    view->AddLine(BPoint(rect.right, rect.top + 1), BPoint(rect.right, rect.bottom - 1), border);
    view->EndLineArray();
}

void ControlLook::DrawField(BView* view, BRect rect, bool focused, bool enabled) {
    view->SetHighColor(enabled ? kWhite : kDisabledFace);
    view->FillRect(rect.InsetByCopy(1, 1));
    view->SetHighColor(focused && enabled ? Focus() : Border(enabled));
    view->StrokeRect(rect);
}

float ControlLook::CenteredBaseline(const BView* view, float top, float bottom) {
    font_height height;
    view->GetFontHeight(&height);
    // The 1 counts the bottom pixel row: 0 to 19 has its middle at 10, and with ascent 9 and
    // descent 3 the baseline is 13.
    float middle = (top + bottom + 1) / 2;
    return std::floor(middle + (height.ascent - height.descent) / 2);
}

void ControlLook::DrawLabel(BView* view, const char* label, BPoint baseline, bool enabled) {
    if (label == nullptr || *label == '\0')
        return;
    view->SetHighColor(Text(enabled));
    view->DrawString(label, baseline);
}

void ControlLook::DrawFocusLine(BView* view, const char* label, BPoint baseline) {
    // Leading and trailing spaces of a label are not underlined.
    std::string text = label != nullptr ? label : "";
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    size_t last = text.find_last_not_of(' ');
    float left = baseline.x + view->StringWidth(text.substr(0, first).c_str());
    // Measured from the start of the label, so the leading spaces count; the 1 makes the line end
    // on the last pixel of the text.
    float right = baseline.x + view->StringWidth(text.substr(0, last + 1).c_str()) - 1;
    view->SetHighColor(Focus());
    view->StrokeLine(BPoint(left, baseline.y + 2), BPoint(right, baseline.y + 2));
}

} // namespace platform
