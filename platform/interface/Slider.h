// SPDX-License-Identifier: MIT
#pragma once

// A horizontal slider: its label above a bar, a thumb on the bar at the value, optional hash
// marks above or below the bar and optional labels for the two limits under it.
//
// As on the Be platform, the slider takes from the top of the frame it is given the height its
// label, bar, hash marks and limit labels need (NaturalHeight()), and keeps it as they change;
// its width stays. A press on the bar moves the thumb there, a press on the thumb grabs it
// where it was taken, and dragging follows the pointer, in whole values that never leave the
// range; the arrow keys move it by one when it has the focus. The message is sent each time the
// user has changed the value: at once, while the button is still held, not again at release.
//
// Threads: as BControl.

#include "platform/interface/Control.h"

#include <string>

enum hash_mark_location : int32 {
    B_HASH_MARKS_NONE = 0,
    B_HASH_MARKS_TOP = 1,
    B_HASH_MARKS_BOTTOM = 2,
    B_HASH_MARKS_BOTH = 3,
};

enum thumb_style : int32 {
    B_BLOCK_THUMB = 0,
    B_TRIANGLE_THUMB = 1,
};

class BSlider : public BControl {
public:
    // A range given upside down is taken as a single value, `minValue`. The value starts at
    // `minValue`.
    BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
            int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
            uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
            uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    ~BSlider() override;

    // Clamped to the range.
    void SetValue(int32 value) override;
    void SetLimits(int32 minValue, int32 maxValue);
    void GetLimits(int32* minValue, int32* maxValue) const;

    void SetHashMarks(hash_mark_location where);
    hash_mark_location HashMarks() const { return fHashMarks; }
    // Marks spread evenly from one end of the range to the other.
    void SetHashMarkCount(int32 count);
    int32 HashMarkCount() const { return fHashMarkCount; }
    // Either may be null; with both null no limit labels are drawn and no room is kept for
    // them.
    void SetLimitLabels(const char* minLabel, const char* maxLabel);
    const char* MinLimitLabel() const;
    const char* MaxLimitLabel() const;
    void SetStyle(thumb_style style);
    thumb_style Style() const { return fStyle; }

    void SetLabel(const char* label) override;
    // The height, edges included (as Bounds().Height()), that the slider takes.
    float NaturalHeight() const;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    static constexpr float kLabelGap = 2;
    static constexpr float kHashLength = 4;
    static constexpr float kHashGap = 1;
    static constexpr float kThumbWidth = 11;
    static constexpr float kThumbHeight = 14;
    static constexpr float kBarHeight = 6;
    // The bar reaches this far beyond the thumb's centre at either end of the range.
    static constexpr float kBarOverhang = 3;

    // Where the parts sit, in the view's coordinates, for the current font and settings.
    struct Geometry {
        float labelBaseline;
        float topHashes;
        float thumbTop;
        float barTop;
        float bottomHashes;
        float limitBaseline;
        float height;
    };
    Geometry Measure() const;
    void FitHeight();
    // The bar's x of the thumb's centre at the two ends of the range.
    float TrackLeft() const;
    float TrackRight() const;
    float PositionOf(int32 value) const;
    int32 ValueAt(float x) const;
    // Sets the value the user chose, and sends the message if it changed.
    void ChooseValue(int32 value);

    // SliderDrawing.cpp
    void DrawBar(const Geometry& geometry);
    void DrawHashMarks(float top);
    void DrawThumb(const Geometry& geometry);

    int32 fMinValue;
    int32 fMaxValue;
    thumb_style fStyle;
    hash_mark_location fHashMarks = B_HASH_MARKS_NONE;
    int32 fHashMarkCount = 0;
    std::string fMinLimitLabel;
    std::string fMaxLimitLabel;
    bool fHasMinLimitLabel = false;
    bool fHasMaxLimitLabel = false;
    // While dragging: how far right of the thumb's centre the pointer took it.
    float fGrabOffset = 0;
};
