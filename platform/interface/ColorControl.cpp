// SPDX-License-Identifier: MIT
#include "platform/interface/ColorControl.h"

#include "platform/interface/private/ControlLook.h"

#include <algorithm>
#include <cmath>

using platform::ControlLook;

namespace {

constexpr float kSwatchWidth = 34;
constexpr float kSwatchGap = 6;
constexpr float kRampGap = 4;
constexpr float kPixelsPerColumn = 8;
constexpr int32 kLevels = 256;

int32 encode(rgb_color color) {
    // The shifts are done unsigned because a red of 128 or more reaches the sign bit: 255, 128, 0
    // packs to 0xff800000, which is negative as an int32.
    return int32((uint32(color.red) << 24) | (uint32(color.green) << 16) |
                 (uint32(color.blue) << 8));
}

// An enum parameter can carry any cast integer. Falling back to 16 columns keeps fLayout from
// being 0, which RampThickness() divides by.
color_control_layout valid_layout(color_control_layout layout) {
    switch (layout) {
    case B_CELLS_4x64:
    case B_CELLS_8x32:
    case B_CELLS_16x16:
    case B_CELLS_32x8:
    case B_CELLS_64x4:
        return layout;
    }
    return B_CELLS_16x16;
}

} // namespace

BColorControl::BColorControl(BPoint leftTop, color_control_layout layout, float cellSize,
                             const char* name, BMessage* message, bool)
    : BControl(BRect(leftTop, leftTop), name, nullptr, message, B_FOLLOW_LEFT | B_FOLLOW_TOP,
               B_WILL_DRAW | B_NAVIGABLE),
      fLayout(valid_layout(layout)), fCellSize(std::max(cellSize, 1.0f)) {
    // The base was given an empty frame at leftTop; the real size can be worked out only now that
    // the layout and cell size are set.
    FitSize();
}

BColorControl::~BColorControl() = default;

// --- The value

void BColorControl::SetValue(int32 value) {
    // With the low byte cleared, equal colours have equal values, which the comparison in
    // ChooseLevel() depends on.
    BControl::SetValue(int32(uint32(value) & 0xffffff00u));
}

void BColorControl::SetValue(rgb_color color) {
    SetValue(encode(color));
}

rgb_color BColorControl::ValueAsColor() const {
    uint32 value = uint32(Value());
    return {uint8(value >> 24), uint8(value >> 16), uint8(value >> 8), 255};
}

uint8 BColorControl::Level(int32 channel) const {
    rgb_color color = ValueAsColor();
    return channel == kRed ? color.red : channel == kGreen ? color.green : color.blue;
}

// --- Settings and geometry

void BColorControl::SetLayout(color_control_layout layout) {
    fLayout = valid_layout(layout);
    // The layout changes both dimensions: going from 16x16 to 8x32 with cells of 1.0 shortens the
    // ramps from 128 to 64 and thickens them from 16 to 32.
    FitSize();
    Invalidate();
}

void BColorControl::SetCellSize(float cellSize) {
    fCellSize = std::max(cellSize, 1.0f);
    FitSize();
    Invalidate();
}

float BColorControl::RampLength() const {
    return kPixelsPerColumn * float(fLayout);
}

float BColorControl::RampThickness() const {
    // The column counts all divide 256, so the row count is exact. Rounding down keeps the edges
    // on whole pixels: 32 rows of 1.3 give 41, not 41.6.
    return std::floor(float(kLevels / fLayout) * fCellSize);
}

// A BRect includes both edges, so its width is one less than its pixels: 34 + 6 + 128 + 2 - 1 =
// 169 for 16x16. The 2 is the ramp's border, one pixel on each side.
void BColorControl::GetPreferredSize(float* width, float* height) {
    *width = kSwatchWidth + kSwatchGap + RampLength() + 2 - 1;
    *height = kChannels * (RampThickness() + 2) + (kChannels - 1) * kRampGap - 1;
}

void BColorControl::FitSize() {
    float width = 0, height = 0;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

// For 16x16 with cells of 1.0 the green ramp runs from (40, 22) to (169, 39): 128 x 16 pixels of
// colour inside a one-pixel border.
BRect BColorControl::RampFrame(int32 channel) const {
    float left = Bounds().left + kSwatchWidth + kSwatchGap;
    float top = Bounds().top + float(channel) * (RampThickness() + 2 + kRampGap);
    return BRect(left, top, left + RampLength() + 1, top + RampThickness() + 1);
}

int32 BColorControl::RampAt(float y) const {
    float pitch = RampThickness() + 2 + kRampGap;
    // Adding half the gap puts the boundary midway between ramps. With a pitch of 22, y = 19 still
    // belongs to red and y = 20 to green; heights outside the ramps clamp to the first or last.
    float band = std::floor((y - Bounds().top + kRampGap / 2) / pitch);
    return std::clamp(int32(band), 0, kChannels - 1);
}

// The first column inside the border is level 0 and the last is 255; a drag beyond either end
// stays at that limit. On a 128-pixel ramp a column spans about two levels, so this does not
// exactly undo PositionOf(): level 128 is marked at column 64, which reads back as 129.
uint8 BColorControl::LevelAt(float x) const {
    float first = RampFrame(kRed).left + 1;
    float share = (x - first) / std::max(RampLength() - 1, 1.0f);
    return uint8(std::clamp(std::lround(share * (kLevels - 1)), 0l, long(kLevels - 1)));
}

float BColorControl::PositionOf(uint8 level) const {
    float first = RampFrame(kRed).left + 1;
    return first + std::round(float(level) * (RampLength() - 1) / (kLevels - 1));
}

// --- The user

void BColorControl::ChooseLevel(int32 channel, int32 level) {
    rgb_color color = ValueAsColor();
    // The arrow keys may ask for -1 or 256. Clamping turns that into the level already held, so
    // pressing on at an end sends nothing.
    uint8 clamped = uint8(std::clamp(level, 0, kLevels - 1));
    (channel == kRed ? color.red : channel == kGreen ? color.green : color.blue) = clamped;
    int32 value = encode(color);
    if (value == Value())
        return;
    // Stored before the message goes out, so a receiver that reads Value() does not find the
    // colour from before this change.
    SetValue(value);
    Invoke();
}

void BColorControl::MouseDown(BPoint where) {
    // The tracking test keeps a second button pressed during a drag from starting another one.
    if (!IsEnabled() || IsTracking() || !PrimaryButtonDown())
        return;
    // The swatch only shows the colour.
    if (where.x < RampFrame(kRed).left)
        return;
    SetTracking(true);
    // The focus mark moves with the active ramp, so this needs its own redraw; ChooseLevel()
    // causes one only when the colour changes.
    if (fActiveChannel != RampAt(where.y)) {
        fActiveChannel = RampAt(where.y);
        Invalidate();
    }
    ChooseLevel(fActiveChannel, LevelAt(where.x));
}

// Only the horizontal position counts: the ramp was picked by the press, so drifting over a
// neighbour does not switch channel.
void BColorControl::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (IsTracking())
        ChooseLevel(fActiveChannel, LevelAt(where.x));
}

void BColorControl::MouseUp(BPoint where) {
    // Releasing another button while the primary one is still held leaves the drag going.
    if (!IsTracking() || PrimaryButtonDown())
        return;
    ChooseLevel(fActiveChannel, LevelAt(where.x));
    SetTracking(false);
}

void BColorControl::KeyDown(const char* bytes, int32 numBytes) {
    if (!IsEnabled() || numBytes != 1) {
        BControl::KeyDown(bytes, numBytes);
        return;
    }
    switch (bytes[0]) {
    case B_UP_ARROW:
    case B_DOWN_ARROW:
        // Up adds 2 rather than subtracting 1, so the remainder is not negative: from red, (0 + 2)
        // % 3 is blue.
        fActiveChannel =
            (fActiveChannel + (bytes[0] == B_UP_ARROW ? kChannels - 1 : 1)) % kChannels;
        Invalidate();
        break;
    case B_LEFT_ARROW:
        ChooseLevel(fActiveChannel, Level(fActiveChannel) - 1);
        break;
    case B_RIGHT_ARROW:
        ChooseLevel(fActiveChannel, Level(fActiveChannel) + 1);
        break;
    default:
        BControl::KeyDown(bytes, numBytes);
    }
}

// --- Drawing

void BColorControl::Draw(BRect) {
    DrawSwatch();
    for (int32 channel = 0; channel < kChannels; ++channel)
        DrawRamp(channel);
}

void BColorControl::DrawSwatch() {
    bool enabled = IsEnabled();
    BRect swatch(Bounds().left, Bounds().top, Bounds().left + kSwatchWidth - 1, Bounds().bottom);
    rgb_color color = ValueAsColor();
    SetHighColor(enabled ? color : ControlLook::Mix(color, ControlLook::Panel(), 0.6f));
    FillRect(swatch.InsetByCopy(1, 1));
    SetHighColor(ControlLook::Border(enabled));
    StrokeRect(swatch);
}

void BColorControl::DrawRamp(int32 channel) {
    bool enabled = IsEnabled();
    BRect frame = RampFrame(channel);
    BRect inside = frame.InsetByCopy(1, 1);
    float length = RampLength();
    // One line per column, so the count given here has to match the loop below.
    BeginLineArray(int32(length));
    for (float i = 0; i < length; ++i) {
        uint8 level = uint8(std::lround(i * (kLevels - 1) / std::max(length - 1, 1.0f)));
        rgb_color color = {channel == kRed ? level : uint8(0), channel == kGreen ? level : uint8(0),
                           channel == kBlue ? level : uint8(0), 255};
        if (!enabled)
            color = ControlLook::Mix(color, ControlLook::Panel(), 0.6f);
        AddLine(BPoint(inside.left + i, inside.top), BPoint(inside.left + i, inside.bottom), color);
    }
    EndLineArray();
    // The level's mark: a dark line between two light ones, plain on any part of the ramp.
    float mark = PositionOf(Level(channel));
    SetHighColor(255, 255, 255);
    // At level 0 or 255 one light line would fall on the border, so it is left out.
    for (float x : {mark - 1, mark + 1}) {
        if (x >= inside.left && x <= inside.right)
            StrokeLine(BPoint(x, inside.top), BPoint(x, inside.bottom));
    }
    SetHighColor(ControlLook::Text(enabled));
    StrokeLine(BPoint(mark, inside.top), BPoint(mark, inside.bottom));
    bool focused = ShowsFocus() && channel == fActiveChannel;
    SetHighColor(focused ? ControlLook::Focus() : ControlLook::Border(enabled));
    StrokeRect(frame);
}
