// SPDX-License-Identifier: MIT
#pragma once

// The pattern chooser: a row per built-in pattern with a picture, its name and a "Choose"
// button, under a row with "Cancel". A choice places its pattern on this window's own thread,
// waiting for compute_sem like any edit, then closes the window. It closes only by its buttons
// and by Escape, which sends the "Cancel" button's message.

#include "platform/interface/Bitmap.h"
#include "platform/interface/Window.h"

#include <array>
#include <memory>

class BButton;
class BStringView;
class BView;

class PatternWindow : public BWindow {
public:
    explicit PatternWindow(BRect frame);
    ~PatternWindow() override;

    void MessageReceived(BMessage* message) override;

private:
    void CreateViews();
    void SetColorsAndFonts();
    void AttachViews();
    void SetIcons();

    std::unique_ptr<BBitmap> icon1;
    std::unique_ptr<BBitmap> icon2;
    std::array<BView*, 9> iconViews;
    BView* patternView;
    std::array<BView*, 10> rowViews;
    std::array<BButton*, 10> buttons;
    std::array<BStringView*, 9> labels;
};
