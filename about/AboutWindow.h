// SPDX-License-Identifier: MIT
#pragma once

// The about box: the picture from the application's resources and one button that closes it;
// Escape and Enter do what the button does.

#include "platform/interface/Bitmap.h"
#include "platform/interface/Window.h"

#include <memory>

class BButton;
class BView;

class AboutWindow : public BWindow {
public:
    explicit AboutWindow(BRect frame);
    ~AboutWindow() override;

    void MessageReceived(BMessage* message) override;

private:
    BView* aboutView;
    BButton* thanksButton;
    std::unique_ptr<BBitmap> aboutBitmap;
};
