// SPDX-License-Identifier: MIT
#pragma once

// A scroll bar: a value within a range that scrolls its target view, with an arrow at each
// end, a thumb to drag and a track that pages when clicked.
//
// Threads: a view like any other; it belongs to its window's thread and lock.

#include "platform/interface/View.h"

// The bars' thickness in frame units: 14 units with both edges included, 15 pixels.
inline constexpr float B_V_SCROLL_BAR_WIDTH = 14.0f;
inline constexpr float B_H_SCROLL_BAR_HEIGHT = 14.0f;

class BScrollBar : public BView {
public:
    // The value is the target's scroll origin along the bar, from `min` to `max`.
    BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
               orientation direction);
    ~BScrollBar() override;

    // Clamped to the range; a change calls ValueChanged().
    void SetValue(float value);
    float Value() const { return fValue; }
    // Scrolls the target so that the value is its scroll origin.
    virtual void ValueChanged(float newValue);

    // A fixed range; it ends any content length set before.
    void SetRange(float min, float max);
    void GetRange(float* min, float* max) const;
    // How far the target's content reaches along the bar, in pixels from the origin 0: the
    // range then runs from 0 to what of it lies beyond the target's visible part, and follows
    // every change of the target's size. A negative length goes back to the fixed range.
    void SetContentLength(float length);
    // The share of the whole that the target shows, for the thumb's length; a negative
    // proportion (the default) takes it from the target's size and the range.
    void SetProportion(float proportion);
    float Proportion() const;
    // What an arrow moves, and what a click in the track moves; a big step of 0 (the default)
    // is a page: what the target shows, less a small step.
    void SetSteps(float smallStep, float bigStep);
    void GetSteps(float* smallStep, float* bigStep) const;

    void SetTarget(BView* target);
    BView* Target() const { return fTarget; }
    orientation Orientation() const { return fOrientation; }

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;

private:
    friend class BView;

    // The target scrolled or changed size: the range, the value and the thumb follow it.
    void TargetChanged();
    // What the target shows along the bar, in pixels.
    float VisibleLength() const;
    void FitRangeToContent();
    // Along the bar: its length in pixels, and where a point or rectangle lies on it.
    float Along(BPoint point) const;
    float Length() const;
    BRect Span(float from, float to) const;
    float ArrowLength() const;
    float TrackStart() const { return ArrowLength(); }
    float TrackEnd() const { return Length() - ArrowLength(); }
    float ThumbLength() const;
    float ThumbStart() const;
    float BigStep() const;
    void DrawArrow(BRect box, bool towardsStart);

    BView* fTarget = nullptr;
    orientation fOrientation;
    float fMin;
    float fMax;
    float fValue;
    float fProportion = -1.0f;
    float fContentLength = -1.0f;
    float fSmallStep = 16.0f;
    float fBigStep = 0.0f;
    // While the thumb is dragged: where in the thumb it was taken.
    bool fDragging = false;
    float fDragOffset = 0.0f;
};
