// SPDX-License-Identifier: MIT
#include "tests/system/soak/ScrollActions.h"

#include "app/LWindow.h"
#include "tests/system/soak/Describe.h"

namespace soak {

namespace {

// The arrows are as long as the bar is thick; the thumb's face is this grey.
constexpr float kArrowLength = 15;
constexpr rgb_color kThumbFace = {236, 236, 236, 255};

// Cut to whole pixels, since FindThumb reads the screen at these points: edges at 100 and 115 give
// 107, not 107.5.
BPoint middleOf(const BRect& rect) {
    return BPoint(float(int((rect.left + rect.right) / 2)),
                  float(int((rect.top + rect.bottom) / 2)));
}

// A point `along` pixels from the bar's start, on its middle line.
BPoint alongBar(const BRect& bar, bool vertical, float along) {
    const BPoint middle = middleOf(bar);
    return vertical ? BPoint(middle.x, bar.top + along) : BPoint(bar.left + along, middle.y);
}

float lengthOf(const BRect& bar, bool vertical) {
    return vertical ? bar.Height() : bar.Width();
}

} // namespace

void ScrollActions::Scroll() {
    const bool vertical = fSession.Chance(0.5);
    const BRect& bar = vertical ? fSession.Layout().verticalBar : fSession.Layout().horizontalBar;
    const int kind = fSession.Between(0, 2);
    if (kind == 0)
        ClickArrow(bar, vertical);
    else if (kind == 1)
        ClickTrack(bar, vertical);
    else
        DragThumb(bar, vertical);
}

void ScrollActions::Wheel() {
    const BPoint where = fSession.PointIn(fSession.Layout().board);
    const float notches = float(fSession.Between(1, 3)) * (fSession.Chance(0.5) ? 1.0f : -1.0f);
    // Across, down, with Shift, and with Ctrl, which zooms.
    const int kind = fSession.Between(0, 3);
    const BPoint turn = kind == 1 ? BPoint(notches, 0) : BPoint(0, notches);
    const uint32 modifiers = kind == 2   ? uint32(B_SHIFT_KEY)
                             : kind == 3 ? uint32(B_CONTROL_KEY)
                                         : 0;
    fSession.Log().Note("wheel", describe(where) + " by " + describe(turn) +
                                     (kind == 2   ? " with shift"
                                      : kind == 3 ? " with ctrl"
                                                  : ""));
    fSession.Display().TurnWheel(where, turn, modifiers);
}

void ScrollActions::Keys() {
    struct Key {
        uint32 key;
        const char* name;
    };
    // Home often, since the cells lie near the origin; End seldom.
    static constexpr Key kKeys[] = {
        {B_UP_ARROW, "up"},       {B_DOWN_ARROW, "down"}, {B_LEFT_ARROW, "left"},
        {B_RIGHT_ARROW, "right"}, {B_PAGE_UP, "page up"}, {B_PAGE_DOWN, "page down"},
        {B_HOME, "home"},         {B_HOME, "home"},       {B_END, "end"},
    };
    const Key& key = fSession.OneOf(kKeys);
    fSession.Log().Note("scroll key", key.name);
    fSession.Display().TypeKey(key.key, 0, fSession.App()->boardWindow);
}

void ScrollActions::ClickArrow(const BRect& bar, bool vertical) {
    const bool towardsStart = fSession.Chance(0.5);
    // Half an arrow in from either end is the arrow's middle: on a bar 200 long, 7.5 or 192.5.
    const float along =
        towardsStart ? kArrowLength / 2 : lengthOf(bar, vertical) - kArrowLength / 2;
    const BPoint where = alongBar(bar, vertical, along);
    const int clicks = fSession.Between(1, 5);
    fSession.Log().Note("scroll arrow", describe(where) + " x" + std::to_string(clicks));
    for (int i = 0; i < clicks; ++i)
        fSession.Display().Click(where);
}

void ScrollActions::ClickTrack(const BRect& bar, bool vertical) {
    // Keeps one pixel clear of both arrows, which needs a bar at least 32 long, or the range would
    // be upside down. The thumb is not looked for, so the click may land on it.
    const float along =
        fSession.Between(kArrowLength + 1, lengthOf(bar, vertical) - kArrowLength - 1);
    const BPoint where = alongBar(bar, vertical, along);
    fSession.Log().Note("scroll track", describe(where));
    fSession.Display().Click(where);
}

void ScrollActions::DragThumb(const BRect& bar, bool vertical) {
    const std::optional<BPoint> thumb = FindThumb(bar, vertical);
    if (!thumb) {
        ClickArrow(bar, vertical);
        return;
    }
    // Home, often: the cells that the patterns and the random fill make lie near the origin.
    const float along =
        fSession.Chance(0.5) ? -20 : fSession.Between(-20.0f, lengthOf(bar, vertical) + 20);
    // The target can lie up to 20 pixels beyond either end of the bar.
    const BPoint to = alongBar(bar, vertical, along);
    const int moves = fSession.Between(1, 8);
    fSession.Log().Note("scroll thumb drag", describe(*thumb) + " to " + describe(to));
    auto& display = fSession.Display();
    display.MoveMouse(*thumb);
    display.Press(*thumb);
    // Counting from 1 makes the last share exactly 1, so the pointer has reached the target before
    // the button is let go. From 40 to -20 in four moves it passes 25, 10, -5 and -20.
    for (int i = 1; i <= moves; ++i) {
        const float share = float(i) / float(moves);
        display.MoveMouse(
            BPoint(thumb->x + (to.x - thumb->x) * share, thumb->y + (to.y - thumb->y) * share));
    }
    display.Release(to);
}

std::optional<BPoint> ScrollActions::FindThumb(const BRect& bar, bool vertical) {
    // One picture serves the whole search, so the samples cannot come from different moments of a
    // redraw.
    const platform::PixelBuffer screen = fSession.Display().ScreenPixels();
    // -1 means not found yet; it cannot be mistaken for a position, as the search starts at 15.
    float first = -1, last = -1;
    for (float along = kArrowLength; along < lengthOf(bar, vertical) - kArrowLength; ++along) {
        const BPoint point = alongBar(bar, vertical, along);
        const rgb_color pixel =
            platform::unpack_color(screen.Pixel(int32(point.x), int32(point.y)));
        if (platform::testing::same_color(pixel, kThumbFace)) {
            if (first < 0)
                first = along;
            last = along;
        }
    }
    if (first < 0)
        return std::nullopt;
    // Only the outermost matches count, so pixels of another colour between them do no harm: 40
    // and 75 give 57.
    return alongBar(bar, vertical, float(int((first + last) / 2)));
}

} // namespace soak
