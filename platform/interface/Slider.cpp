// SPDX-License-Identifier: MIT
// BSlider's settings, its geometry and what the user does with it; SliderDrawing.cpp draws it.

#include "platform/interface/Slider.h"

#include <algorithm>
#include <cmath>

// The upper limit is raised to at least the lower one, because std::clamp() needs ordered bounds.
// Limits of 10 and 3 leave only the value 10.
BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
                 int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode,
                 uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), fMinValue(minValue),
      fMaxValue(std::max(minValue, maxValue)), fStyle(thumbType) {
    BControl::SetValue(fMinValue);
    FitHeight();
}

BSlider::~BSlider() = default;

// --- Settings

void BSlider::SetValue(int32 value) {
    BControl::SetValue(std::clamp(value, fMinValue, fMaxValue));
}

void BSlider::SetLimits(int32 minValue, int32 maxValue) {
    fMinValue = minValue;
    fMaxValue = std::max(minValue, maxValue);
    // Both limits must be stored first: this clamps the old value to the new range. It does not go
    // through ChooseValue(), so no Invoke() is made here for a change the user did not make.
    SetValue(Value());
    Invalidate();
}

void BSlider::GetLimits(int32* minValue, int32* maxValue) const {
    if (minValue != nullptr)
        *minValue = fMinValue;
    if (maxValue != nullptr)
        *maxValue = fMaxValue;
}

void BSlider::SetHashMarks(hash_mark_location where) {
    fHashMarks = where;
    FitHeight();
    Invalidate();
}

// Only the marks' spacing depends on the count, not the height of their row, so the height needs
// no refitting.
void BSlider::SetHashMarkCount(int32 count) {
    fHashMarkCount = std::max(count, 0);
    Invalidate();
}

void BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel) {
    // The flags tell a null label from an empty one: an empty label still reserves the line below
    // the bar, and its getter returns "" rather than null.
    fHasMinLimitLabel = minLabel != nullptr;
    fMinLimitLabel = fHasMinLimitLabel ? minLabel : "";
    fHasMaxLimitLabel = maxLabel != nullptr;
    fMaxLimitLabel = fHasMaxLimitLabel ? maxLabel : "";
    FitHeight();
    Invalidate();
}

const char* BSlider::MinLimitLabel() const {
    return fHasMinLimitLabel ? fMinLimitLabel.c_str() : nullptr;
}

const char* BSlider::MaxLimitLabel() const {
    return fHasMaxLimitLabel ? fMaxLimitLabel.c_str() : nullptr;
}

void BSlider::SetStyle(thumb_style style) {
    fStyle = style;
    Invalidate();
}

void BSlider::SetLabel(const char* label) {
    BControl::SetLabel(label);
    FitHeight();
}

// --- Geometry

BSlider::Geometry BSlider::Measure() const {
    font_height font;
    GetFontHeight(&font);
    float line = std::ceil(font.ascent + font.descent);
    Geometry geometry{};
    float y = 0;
    if (Label() != nullptr) {
        geometry.labelBaseline = std::ceil(font.ascent);
        y += line + kLabelGap;
    }
    if ((fHashMarks & B_HASH_MARKS_TOP) != 0) {
        geometry.topHashes = y;
        y += kHashLength + kHashGap;
    }
    geometry.thumbTop = y;
    geometry.barTop = y + std::floor((kThumbHeight - kBarHeight) / 2);
    y += kThumbHeight;
    if ((fHashMarks & B_HASH_MARKS_BOTTOM) != 0) {
        geometry.bottomHashes = y + kHashGap;
        y += kHashGap + kHashLength;
    }
    if (fHasMinLimitLabel || fHasMaxLimitLabel) {
        geometry.limitBaseline = y + kLabelGap + std::ceil(font.ascent);
        y += kLabelGap + line;
    }
    // Frame heights count from edge to edge, one less than the rows used: 28 rows give 27.
    geometry.height = y - 1;
    return geometry;
}

float BSlider::NaturalHeight() const {
    return Measure().height;
}

void BSlider::FitHeight() {
    float height = NaturalHeight();
    if (Frame().Height() != height)
        ResizeTo(Frame().Width(), height);
}

// The present width is kept unless the label needs more; limit labels do not count. Both pointers
// are written without a check, so neither may be null.
void BSlider::GetPreferredSize(float* width, float* height) {
    const char* label = Label();
    *width = std::max(Bounds().Width(), std::ceil(StringWidth(label != nullptr ? label : "")));
    *height = NaturalHeight();
}

// Half a thumb, 5 pixels, is kept free at each end so that the thumb stays inside the view at the
// limits.
float BSlider::TrackLeft() const {
    return Bounds().left + std::floor(kThumbWidth / 2);
}

// In a view too narrow for the thumb the track shrinks to a single point instead of turning
// negative, which ValueAt() relies on.
float BSlider::TrackRight() const {
    return std::max(TrackLeft(), Bounds().right - std::floor(kThumbWidth / 2));
}

float BSlider::PositionOf(int32 value) const {
    if (fMaxValue == fMinValue)
        return TrackLeft();
    // Doubles keep the difference of two distant int32 limits from overflowing. In a range of 0 to
    // 100 on a track from 5 to 205, the value 25 lands at 55.
    double share = (double(value) - fMinValue) / (double(fMaxValue) - fMinValue);
    return float(TrackLeft() + share * (TrackRight() - TrackLeft()));
}

// The inverse of PositionOf(), rounded to the nearest value; points beyond the track give the
// nearer limit. In a range of 0 to 10 on a track from 5 to 105, x = 47 is a share of 0.42 and
// gives 4.
int32 BSlider::ValueAt(float x) const {
    float span = TrackRight() - TrackLeft();
    if (span <= 0 || fMaxValue == fMinValue)
        return fMinValue;
    double share = std::clamp((double(x) - TrackLeft()) / span, 0.0, 1.0);
    return int32(fMinValue + std::llround(share * (double(fMaxValue) - fMinValue)));
}

// --- The user

void BSlider::ChooseValue(int32 value) {
    // Clamping comes before the comparison, so pushing on past a limit counts as no change and
    // sends nothing. The value is set before Invoke() so that it is current when the message goes
    // out.
    value = std::clamp(value, fMinValue, fMaxValue);
    if (value == Value())
        return;
    SetValue(value);
    Invoke();
}

void BSlider::MouseDown(BPoint where) {
    if (!IsEnabled() || IsTracking() || !PrimaryButtonDown())
        return;
    Geometry geometry = Measure();
    float centre = PositionOf(Value());
    bool onThumb = std::fabs(where.x - centre) <= kThumbWidth / 2 && where.y >= geometry.thumbTop &&
                   where.y < geometry.thumbTop + kThumbHeight;
    // Taking the thumb at 58 when its centre is at 55 stores 3, which later moves subtract, so the
    // thumb does not jump to the pointer. A press elsewhere stores 0 and brings the centre to the
    // pointer.
    fGrabOffset = onThumb ? where.x - centre : 0;
    SetTracking(true);
    // Needed even if the value stays the same, since the thumb is drawn differently while
    // tracking.
    Invalidate();
    ChooseValue(ValueAt(where.x - fGrabOffset));
}

void BSlider::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (IsTracking())
        ChooseValue(ValueAt(where.x - fGrabOffset));
}

void BSlider::MouseUp(BPoint where) {
    // Releasing another button while the primary one is held does not end the drag.
    if (!IsTracking() || PrimaryButtonDown())
        return;
    ChooseValue(ValueAt(where.x - fGrabOffset));
    SetTracking(false);
    Invalidate();
}

void BSlider::KeyDown(const char* bytes, int32 numBytes) {
    if (!IsEnabled() || numBytes != 1) {
        BControl::KeyDown(bytes, numBytes);
        return;
    }
    // The wider type lets one be added or taken away at the ends of the int32 range without
    // overflow.
    int64 value = Value();
    switch (bytes[0]) {
    case B_LEFT_ARROW:
    case B_DOWN_ARROW:
        ChooseValue(int32(std::max<int64>(value - 1, fMinValue)));
        break;
    case B_RIGHT_ARROW:
    case B_UP_ARROW:
        ChooseValue(int32(std::min<int64>(value + 1, fMaxValue)));
        break;
    default:
        BControl::KeyDown(bytes, numBytes);
    }
}

void BSlider::AttachedToWindow() {
    BControl::AttachedToWindow();
    // The font may have changed since the slider was built.
    FitHeight();
}
