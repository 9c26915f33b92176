// SPDX-License-Identifier: MIT
#pragma once

// A colour chooser: a swatch of the current colour beside three ramps, black to full red,
// green and blue, each with a mark at its level. Pressing a ramp sets that channel from the
// pointer's position and dragging follows it; with the focus, Up and Down pick a ramp and Left
// and Right move its level by one. The message is sent each time the user has changed the
// colour: at once, while the button is still held.
//
// Its size comes from the layout and the cell size: a ramp is 8 pixels long per column of the
// layout and as thick as its rows of cells (at least one pixel each), so B_CELLS_16x16 with
// cells of 1.0 gives ramps of 128 x 16 and a control of 170 x 62 pixels. The value holds a
// colour as red x 2^24 + green x 2^16 + blue x 2^8; alpha is not stored.
//
// Threads: as BControl.

#include "platform/interface/Control.h"

enum color_control_layout : int32 {
    B_CELLS_4x64 = 4,
    B_CELLS_8x32 = 8,
    B_CELLS_16x16 = 16,
    B_CELLS_32x8 = 32,
    B_CELLS_64x4 = 64,
};

class BColorControl : public BControl {
public:
    // `useOffscreen` is kept for the Be API: drawing never flickers here.
    BColorControl(BPoint leftTop, color_control_layout layout, float cellSize, const char* name,
                  BMessage* message = nullptr, bool useOffscreen = false);
    ~BColorControl() override;

    // The low byte (alpha) is dropped.
    void SetValue(int32 value) override;
    void SetValue(rgb_color color);
    // Alpha is 255.
    rgb_color ValueAsColor() const;

    void SetLayout(color_control_layout layout);
    color_control_layout Layout() const { return fLayout; }
    void SetCellSize(float cellSize);
    float CellSize() const { return fCellSize; }

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    static constexpr int32 kRed = 0;
    static constexpr int32 kGreen = 1;
    static constexpr int32 kBlue = 2;
    static constexpr int32 kChannels = 3;

    float RampLength() const;
    float RampThickness() const;
    // The ramp's outline, its border included.
    BRect RampFrame(int32 channel) const;
    // The ramp nearest to a height in the view.
    int32 RampAt(float y) const;
    uint8 LevelAt(float x) const;
    float PositionOf(uint8 level) const;
    uint8 Level(int32 channel) const;
    // Sets one channel as the user chose, and sends the message if the colour changed.
    void ChooseLevel(int32 channel, int32 level);
    void FitSize();

    void DrawSwatch();
    void DrawRamp(int32 channel);

    color_control_layout fLayout;
    float fCellSize;
    // The ramp the keys act on, and the one a drag follows.
    int32 fActiveChannel = kRed;
};
