// SPDX-License-Identifier: MIT
#include "platform/interface/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace {

// The quiet grey look: a track a little darker than the panel, raised arrows and thumb.
constexpr rgb_color kTrack = {196, 196, 196, 255};
constexpr rgb_color kOutline = {152, 152, 152, 255};
constexpr rgb_color kButtonFace = {228, 228, 228, 255};
constexpr rgb_color kArrow = {96, 96, 96, 255};
constexpr rgb_color kThumbFace = {236, 236, 236, 255};
constexpr rgb_color kThumbOutline = {120, 120, 120, 255};
constexpr rgb_color kGrip = {160, 160, 160, 255};

constexpr float kMinThumbLength = 10.0f;

} // namespace

// A maximum below the minimum is raised to it, because std::clamp() needs ordered limits. The
// initial value gives way to the target's scroll position once SetTarget() runs.
BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
                       orientation direction)
    : BView(frame, name,
            direction == B_VERTICAL ? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT
                                    : B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
            B_WILL_DRAW | B_FRAME_EVENTS),
      fOrientation(direction), fMin(min), fMax(std::max(min, max)), fValue(min) {
    SetViewColor(kTrack);
    SetTarget(target);
}

BScrollBar::~BScrollBar() {
    // Clears the target's pointer to this bar, which would otherwise dangle.
    SetTarget(nullptr);
}

// --- Value, range and target

void BScrollBar::SetValue(float value) {
    value = std::clamp(value, fMin, fMax);
    // The value is stored before the target scrolls, so a call back with the same value stops
    // here.
    if (value == fValue)
        return;
    fValue = value;
    Invalidate();
    ValueChanged(value);
}

void BScrollBar::ValueChanged(float newValue) {
    if (fTarget == nullptr)
        return;
    // The other axis keeps its present position, so a vertical bar does not undo horizontal
    // scrolling.
    BPoint origin = fTarget->Bounds().LeftTop();
    if (fOrientation == B_VERTICAL)
        origin.y = newValue;
    else
        origin.x = newValue;
    fTarget->ScrollTo(origin);
}

void BScrollBar::SetRange(float min, float max) {
    // An explicit range ends the fitting to content, which would otherwise overwrite it later.
    fContentLength = -1.0f;
    fMin = min;
    fMax = std::max(min, max);
    Invalidate();
    // Brings the value into the new range and scrolls the target if it moved: 300 in a range of 0
    // to 200 becomes 200.
    SetValue(fValue);
}

void BScrollBar::SetContentLength(float length) {
    // A negative length stops the fitting and leaves the range as it is.
    if (length < 0) {
        fContentLength = -1.0f;
        return;
    }
    fContentLength = length;
    FitRangeToContent();
}

void BScrollBar::FitRangeToContent() {
    if (fContentLength < 0 || fTarget == nullptr)
        return;
    // Content of 500 in a view showing 200 gives a maximum of 300; content shorter than the view
    // gives 0, so nothing scrolls.
    const float max = std::max(0.0f, fContentLength - VisibleLength());
    if (fMin == 0 && fMax == max)
        return;
    fMin = 0;
    fMax = max;
    Invalidate();
    SetValue(fValue);
}

// Callers check fTarget first. The 1 turns a rectangle's extent into pixels: rows 0 to 199 have a
// Height() of 199 but show 200.
float BScrollBar::VisibleLength() const {
    BRect shown = fTarget->Bounds();
    return (fOrientation == B_VERTICAL ? shown.Height() : shown.Width()) + 1;
}

void BScrollBar::GetRange(float* min, float* max) const {
    *min = fMin;
    *max = fMax;
}

void BScrollBar::SetProportion(float proportion) {
    // Any negative proportion is stored as -1, which makes Proportion() work it out from the
    // target.
    fProportion = proportion < 0 ? -1.0f : std::min(proportion, 1.0f);
    Invalidate();
}

float BScrollBar::Proportion() const {
    if (fProportion >= 0)
        return fProportion;
    if (fTarget == nullptr)
        return 1.0f;
    float visible = VisibleLength();
    // The share of the whole that is visible: 200 shown with a range of 0 to 300 gives 200 / 500 =
    // 0.4.
    return visible / (visible + (fMax - fMin));
}

void BScrollBar::SetSteps(float smallStep, float bigStep) {
    fSmallStep = smallStep;
    fBigStep = bigStep;
}

void BScrollBar::GetSteps(float* smallStep, float* bigStep) const {
    *smallStep = fSmallStep;
    *bigStep = BigStep();
}

float BScrollBar::BigStep() const {
    if (fBigStep > 0 || fTarget == nullptr)
        return fBigStep;
    // A page less one small step, so some of the old view stays in sight: 200 visible with a small
    // step of 10 moves 190. In a tiny view it is still at least the small step.
    return std::max(fSmallStep, VisibleLength() - fSmallStep);
}

void BScrollBar::SetTarget(BView* target) {
    BScrollBar* BView::*slot =
        fOrientation == B_VERTICAL ? &BView::fVerticalBar : &BView::fHorizontalBar;
    // The slot is cleared only if it still names this bar, since another bar may have taken the
    // target over.
    if (fTarget != nullptr && fTarget->*slot == this)
        fTarget->*slot = nullptr;
    fTarget = target;
    if (target != nullptr) {
        target->*slot = this;
        TargetChanged();
    }
}

void BScrollBar::TargetChanged() {
    if (fTarget != nullptr) {
        BPoint origin = fTarget->Bounds().LeftTop();
        // Assigned directly rather than through SetValue(), so the bar adopts the target's
        // position instead of scrolling it.
        fValue = fOrientation == B_VERTICAL ? origin.y : origin.x;
    }
    Invalidate();
    FitRangeToContent();
}

// --- Geometry along the bar

float BScrollBar::Along(BPoint point) const {
    BRect bounds = Bounds();
    return fOrientation == B_VERTICAL ? point.y - bounds.top : point.x - bounds.left;
}

float BScrollBar::Length() const {
    BRect bounds = Bounds();
    return fOrientation == B_VERTICAL ? bounds.Height() : bounds.Width();
}

BRect BScrollBar::Span(float from, float to) const {
    BRect bounds = Bounds();
    if (fOrientation == B_VERTICAL)
        return BRect(bounds.left, bounds.top + from, bounds.right, bounds.top + to);
    return BRect(bounds.left + from, bounds.top, bounds.left + to, bounds.bottom);
}

// Square arrows as thick as the bar, smaller when the bar is too short for two of them.
float BScrollBar::ArrowLength() const {
    float thickness = fOrientation == B_VERTICAL ? Bounds().Width() : Bounds().Height();
    // Along a length of 20, a bar 14 thick gets arrows of 9, which leaves room between them.
    return std::max(0.0f, std::min(thickness, std::floor(Length() / 2) - 1));
}

float BScrollBar::ThumbLength() const {
    float track = TrackEnd() - TrackStart();
    // The lower limit shrinks with the track so that it does not pass the upper one: a track of 6
    // gives a thumb of 6, not 10.
    return std::clamp(track * Proportion(), std::min(kMinThumbLength, track), track);
}

float BScrollBar::ThumbStart() const {
    float travel = TrackEnd() - TrackStart() - ThumbLength();
    // An empty range would divide by zero, so the thumb then sits at the start. Otherwise, with 60
    // pixels of travel, 150 in a range of 0 to 300 puts it 30 pixels along.
    float share = fMax > fMin ? (fValue - fMin) / (fMax - fMin) : 0.0f;
    return TrackStart() + std::clamp(share, 0.0f, 1.0f) * travel;
}

// --- Drawing

void BScrollBar::Draw(BRect) {
    SetHighColor(kOutline);
    StrokeRect(Bounds());
    float arrow = ArrowLength();
    if (arrow >= 4) {
        DrawArrow(Span(0, arrow), true);
        DrawArrow(Span(Length() - arrow, Length()), false);
    }
    if (TrackEnd() - TrackStart() < 4)
        return;
    float start = ThumbStart();
    BRect thumb = Span(start + 1, start + ThumbLength() - 1);
    SetHighColor(kThumbFace);
    FillRect(thumb.InsetByCopy(1, 1));
    SetHighColor(kThumbOutline);
    StrokeRect(thumb);
    BPoint middle((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    SetHighColor(kGrip);
    // Three grip lines, two pixels apart, across the middle of the thumb.
    for (float offset = -2; offset <= 2; offset += 2) {
        if (fOrientation == B_VERTICAL)
            StrokeLine(BPoint(thumb.left + 3, std::round(middle.y) + offset),
                       BPoint(thumb.right - 3, std::round(middle.y) + offset));
        else
            StrokeLine(BPoint(std::round(middle.x) + offset, thumb.top + 3),
                       BPoint(std::round(middle.x) + offset, thumb.bottom - 3));
    }
}

void BScrollBar::DrawArrow(BRect box, bool towardsStart) {
    SetHighColor(kButtonFace);
    FillRect(box.InsetByCopy(1, 1));
    SetHighColor(kOutline);
    StrokeRect(box);
    // A small solid triangle, its point towards the end it scrolls to.
    float cx = std::round((box.left + box.right) / 2);
    float cy = std::round((box.top + box.bottom) / 2);
    SetHighColor(kArrow);
    // Four lines, 1, 3, 5 and 7 pixels wide from the point to the base, build the triangle.
    for (float i = 0; i <= 3; ++i) {
        float at = towardsStart ? -2 + i : 2 - i;
        if (fOrientation == B_VERTICAL)
            StrokeLine(BPoint(cx - i, cy + at), BPoint(cx + i, cy + at));
        else
            StrokeLine(BPoint(cx + at, cy - i), BPoint(cx + at, cy + i));
    }
}

// --- The mouse

void BScrollBar::MouseDown(BPoint where) {
    float at = Along(where);
    float start = ThumbStart();
    // The arrows are tested before the thumb; what remains of the track on either side of the
    // thumb moves by a page.
    if (at <= ArrowLength()) {
        SetValue(fValue - fSmallStep);
    } else if (at >= Length() - ArrowLength()) {
        SetValue(fValue + fSmallStep);
    } else if (at < start) {
        SetValue(fValue - BigStep());
    } else if (at > start + ThumbLength()) {
        SetValue(fValue + BigStep());
    } else {
        fDragging = true;
        // Remembers where the thumb was gripped, so it does not jump to put its start under the
        // pointer.
        fDragOffset = at - start;
    }
}

void BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (!fDragging)
        return;
    float travel = TrackEnd() - TrackStart() - ThumbLength();
    // A thumb that fills the track has nowhere to go, and the division below would be by zero.
    if (travel <= 0)
        return;
    // The reverse of ThumbStart(): 30 pixels along a travel of 60 is half the range. Dragging past
    // either end holds the value at that limit.
    float share = (Along(where) - fDragOffset - TrackStart()) / travel;
    SetValue(fMin + std::clamp(share, 0.0f, 1.0f) * (fMax - fMin));
}

void BScrollBar::MouseUp(BPoint) {
    fDragging = false;
}
