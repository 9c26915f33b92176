#include "platform/interface/ScrollView.h"

namespace {

constexpr rgb_color kDarkEdge = {128, 128, 128, 255};
constexpr rgb_color kLightEdge = {240, 240, 240, 255};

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
    BRect inside = target->Frame().OffsetToCopy(BPoint(edge, edge));
    target->MoveTo(inside.LeftTop());
    AddChild(target);
    if (vertical) {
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

BScrollBar* BScrollView::ScrollBar(orientation direction) const {
    return direction == B_VERTICAL ? fVertical : fHorizontal;
}

void BScrollView::Draw(BRect) {
    BRect bounds = Bounds();
    if (fBorder == B_PLAIN_BORDER) {
        SetHighColor(kDarkEdge);
        StrokeRect(bounds);
    } else if (fBorder == B_FANCY_BORDER) {
        SetHighColor(kDarkEdge);
        StrokeRect(bounds);
        SetHighColor(kLightEdge);
        StrokeRect(bounds.InsetByCopy(1, 1));
    }
}
