// SPDX-License-Identifier: MIT
// BSlider's drawing: the label, the bar with its filled part, the hash marks, the thumb and
// the limit labels, where Measure() puts them.

#include "platform/interface/Slider.h"
#include "platform/interface/private/ControlLook.h"

#include <algorithm>
#include <cmath>

using platform::ControlLook;

// The order matters where parts overlap: the thumb comes after the bar so that it lies on top. The
// offsets are measured afresh on each draw, so they match the current font and settings.
void BSlider::Draw(BRect) {
    Geometry geometry = Measure();
    bool enabled = IsEnabled();
    if (const char* label = Label()) {
        BPoint baseline(Bounds().left, geometry.labelBaseline);
        ControlLook::DrawLabel(this, label, baseline, enabled);
        if (ShowsFocus())
            ControlLook::DrawFocusLine(this, label, baseline);
    }
    if ((fHashMarks & B_HASH_MARKS_TOP) != 0)
        DrawHashMarks(geometry.topHashes);
    DrawBar(geometry);
    if ((fHashMarks & B_HASH_MARKS_BOTTOM) != 0)
        DrawHashMarks(geometry.bottomHashes);
    DrawThumb(geometry);
    if (fHasMinLimitLabel)
        ControlLook::DrawLabel(this, fMinLimitLabel.c_str(),
                               BPoint(Bounds().left, geometry.limitBaseline), enabled);
    if (fHasMaxLimitLabel) {
        // The right edge is inclusive, hence the added one: with a right edge of 199, a label 30
        // wide starts at 170 and ends at the last pixel.
        float left = Bounds().right + 1 - StringWidth(fMaxLimitLabel.c_str());
        ControlLook::DrawLabel(this, fMaxLimitLabel.c_str(), BPoint(left, geometry.limitBaseline),
                               enabled);
    }
}

void BSlider::DrawBar(const Geometry& geometry) {
    bool enabled = IsEnabled();
    // The bar is 6 rows high with both edges counted, so its bottom is its top plus 5.
    BRect bar(TrackLeft() - kBarOverhang, geometry.barTop, TrackRight() + kBarOverhang,
              geometry.barTop + kBarHeight - 1);
    // Rounded to a pixel just as DrawThumb() rounds its centre, so the filled part ends exactly
    // under the thumb's middle.
    float thumb = float(pixel_of(PositionOf(Value())));
    BRect inside = bar.InsetByCopy(1, 1);
    SetHighColor(ControlLook::Field(enabled));
    FillRect(inside);
    SetHighColor(ControlLook::Filled(enabled));
    // The filled part is painted over the empty field, and the fill stops at the inside edge so
    // that it cannot run past the bar.
    FillRect(BRect(inside.left, inside.top, std::min(thumb, inside.right), inside.bottom));
    SetHighColor(ControlLook::Border(enabled));
    StrokeRect(bar);
}

void BSlider::DrawHashMarks(float top) {
    if (fHashMarkCount <= 0)
        return;
    SetHighColor(ControlLook::Border(IsEnabled()));
    float left = TrackLeft(), right = TrackRight();
    for (int32 i = 0; i < fHashMarkCount; ++i) {
        // The first and last marks sit on the ends of the track: five marks on a track from 5 to
        // 205 fall at 5, 55, 105, 155 and 205. A single mark goes in the middle, which also avoids
        // a division by zero.
        float share = fHashMarkCount > 1 ? float(i) / float(fHashMarkCount - 1) : 0.5f;
        float x = float(pixel_of(left + share * (right - left)));
        StrokeLine(BPoint(x, top), BPoint(x, top + kHashLength - 1));
    }
}

void BSlider::DrawThumb(const Geometry& geometry) {
    bool enabled = IsEnabled();
    float centre = float(pixel_of(PositionOf(Value())));
    // The thumb is 11 pixels wide: the centre column and 5 on either side.
    float half = std::floor(kThumbWidth / 2);
    float top = geometry.thumbTop, bottom = geometry.thumbTop + kThumbHeight - 1;
    // Without a label to underline, the thumb's grip shows the focus.
    rgb_color grip =
        ShowsFocus() && Label() == nullptr ? ControlLook::Focus() : ControlLook::Border(enabled);
    if (fStyle == B_BLOCK_THUMB) {
        ControlLook::DrawFace(this, BRect(centre - half, top, centre + half, bottom), IsTracking(),
                              enabled);
        SetHighColor(grip);
        // The grip leaves 4 rows free above and below, so 6 of the block's 14 rows carry it.
        StrokeLine(BPoint(centre, top + 4), BPoint(centre, bottom - 4));
        return;
    }
    // A triangle pointing up at the bar's middle, as wide as a block thumb at its base.
    float apex = geometry.barTop + 2;
    // The apex is 6 rows below the thumb's top and the base 13, so this is 7: the distance over
    // which the triangle widens.
    float rows = bottom - apex;
    rgb_color face = ControlLook::Mix(ControlLook::Field(enabled), ControlLook::Panel(),
                                      IsTracking() ? 0.8f : 0.3f);
    for (float y = apex; y <= bottom; ++y) {
        // The half-width grows in proportion to the depth: 0 at the apex, 2 three rows down (3 * 5
        // / 7, rounded) and 5 at the base.
        float reach = std::round((y - apex) * half / rows);
        SetHighColor(face);
        StrokeLine(BPoint(centre - reach, y), BPoint(centre + reach, y));
        SetHighColor(ControlLook::Border(enabled));
        // A line from a point to itself colours one pixel, here the outline at each end of the
        // row.
        StrokeLine(BPoint(centre - reach, y), BPoint(centre - reach, y));
        StrokeLine(BPoint(centre + reach, y), BPoint(centre + reach, y));
    }
    // Closes the base in the border colour, which the loop's last pass left set.
    StrokeLine(BPoint(centre - half, bottom), BPoint(centre + half, bottom));
    SetHighColor(grip);
    // The grip starts 4 rows below the apex, where the triangle already reaches 3 pixels to each
    // side and leaves face around the line.
    StrokeLine(BPoint(centre, apex + 4), BPoint(centre, bottom - 2));
}
