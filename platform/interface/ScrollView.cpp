// SPDX-License-Identifier: MIT
#include "platform/interface/ScrollView.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/private/ControlLook.h"

namespace {

constexpr rgb_color kDarkEdge = {128, 128, 128, 255};
constexpr rgb_color kLightEdge = {240, 240, 240, 255};
// With a bar's default small step of 16, a wheel delta of 1 moves the value by 48.
constexpr float kSmallStepsPerNotch = 3;

} // namespace

float BScrollView::BorderSize(border_style border) {
    switch (border) {
    case B_PLAIN_BORDER:
        return 1;
    case B_FANCY_BORDER:
        return 2;
    default:
        return 0;
    }
}

// Only the right and bottom edges grow. A bar's constant is a frame extent, so it needs one more
// to count pixels: a target from 0 to 99 with a fancy border and a vertical bar gets a right edge
// of 99 + 4 + 15 = 118.
BRect BScrollView::FrameAround(const BView* target, bool horizontal, bool vertical,
                               border_style border) {
    float edge = BorderSize(border);
    BRect frame = target->Frame();
    frame.right += 2 * edge + (vertical ? B_V_SCROLL_BAR_WIDTH + 1 : 0);
    frame.bottom += 2 * edge + (horizontal ? B_H_SCROLL_BAR_HEIGHT + 1 : 0);
    return frame;
}

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
                         bool horizontal, bool vertical, border_style border)
    : BView(FrameAround(target, horizontal, vertical, border), name, resizingMode, flags),
      fTarget(target), fBorder(border) {
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    float edge = BorderSize(border);
    // From here on coordinates are this view's own, so the target sits just inside the border
    // whatever its old position was.
    BRect inside = target->Frame().OffsetToCopy(BPoint(edge, edge));
    target->MoveTo(inside.LeftTop());
    AddChild(target);
    if (vertical) {
        // The bar starts one pixel past the target's inclusive right edge. With that target moved
        // to 2..101 the bar covers 102..116, which leaves 117 and 118 for the border. With both
        // bars, the corner between them belongs to neither and shows this view's own colour.
        BRect bar(inside.right + 1, inside.top, inside.right + 1 + B_V_SCROLL_BAR_WIDTH,
                  inside.bottom);
        fVertical = new BScrollBar(bar, "_VSB_", target, 0, B_DEFAULT_SCROLL_RANGE, B_VERTICAL);
        AddChild(fVertical);
    }
    if (horizontal) {
        BRect bar(inside.left, inside.bottom + 1, inside.right,
                  inside.bottom + 1 + B_H_SCROLL_BAR_HEIGHT);
        fHorizontal = new BScrollBar(bar, "_HSB_", target, 0, B_DEFAULT_SCROLL_RANGE, B_HORIZONTAL);
        AddChild(fHorizontal);
    }
}

// Null when the view was built without that bar.
BScrollBar* BScrollView::ScrollBar(orientation direction) const {
    return direction == B_VERTICAL ? fVertical : fHorizontal;
}

void BScrollView::SetBorderHighlighted(bool highlighted) {
    if (highlighted == fHighlighted)
        return;
    fHighlighted = highlighted;
    if (fBorder != B_NO_BORDER)
        Invalidate();
}

void BScrollView::Draw(BRect) {
    if (fBorder == B_NO_BORDER)
        return;
    BRect bounds = Bounds();
    SetHighColor(fHighlighted ? platform::ControlLook::Focus() : kDarkEdge);
    StrokeRect(bounds);
    if (fBorder == B_FANCY_BORDER) {
        SetHighColor(kLightEdge);
        StrokeRect(bounds.InsetByCopy(1, 1));
    }
}

// --- Keys and the wheel

void BScrollView::KeyDown(const char* bytes, int32 numBytes) {
    // A character of several bytes is no scrolling key, so its first byte must not be matched
    // below.
    if (numBytes != 1) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    switch (bytes[0]) {
    case B_LEFT_ARROW:
        ScrollBy(fHorizontal, -1);
        break;
    case B_RIGHT_ARROW:
        ScrollBy(fHorizontal, 1);
        break;
    case B_UP_ARROW:
        ScrollBy(fVertical, -1);
        break;
    case B_DOWN_ARROW:
        ScrollBy(fVertical, 1);
        break;
    case B_PAGE_UP:
        ScrollByPage(fVertical, -1);
        break;
    case B_PAGE_DOWN:
        ScrollByPage(fVertical, 1);
        break;
    case B_HOME:
        ScrollToEnd(fHorizontal, false);
        ScrollToEnd(fVertical, false);
        break;
    case B_END:
        ScrollToEnd(fHorizontal, true);
        ScrollToEnd(fVertical, true);
        break;
    default:
        BView::KeyDown(bytes, numBytes);
        break;
    }
}

void BScrollView::MessageReceived(BMessage* message) {
    if (message->what != B_MOUSE_WHEEL_CHANGED) {
        BView::MessageReceived(message);
        return;
    }
    float across = message->GetFloat("be:wheel_delta_x", 0);
    float down = message->GetFloat("be:wheel_delta_y", 0);
    // Shift adds the vertical delta to any horizontal one, then clears it so that the same turn
    // does not scroll both ways.
    if ((uint32(message->GetInt32("modifiers", 0)) & B_SHIFT_KEY) != 0) {
        across += down;
        down = 0;
    }
    ScrollBy(fHorizontal, across * kSmallStepsPerNotch);
    ScrollBy(fVertical, down * kSmallStepsPerNotch);
}

// A negative count moves towards the start. SetValue() clamps, so a step past either end stops
// there.
void BScrollView::ScrollBy(BScrollBar* bar, float steps) {
    if (bar == nullptr || steps == 0)
        return;
    float small = 0, big = 0;
    bar->GetSteps(&small, &big);
    bar->SetValue(bar->Value() + steps * small);
}

void BScrollView::ScrollByPage(BScrollBar* bar, float pages) {
    if (bar == nullptr)
        return;
    float small = 0, big = 0;
    bar->GetSteps(&small, &big);
    bar->SetValue(bar->Value() + pages * big);
}

void BScrollView::ScrollToEnd(BScrollBar* bar, bool far) {
    if (bar == nullptr)
        return;
    float min = 0, max = 0;
    bar->GetRange(&min, &max);
    bar->SetValue(far ? max : min);
}
