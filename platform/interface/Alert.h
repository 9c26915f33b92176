// SPDX-License-Identifier: MIT
#pragma once

// An alert: a message and one button, "OK" unless another label is given, in a bordered
// window without a title tab. Enter and Escape do what the button does, and the button has the
// keyboard focus; the window is sized to its message, wrapped to lines of at most
// B_ALERT_TEXT_WIDTH pixels. An alert with two buttons (a question) puts them side by side at
// the bottom right: Escape is the first (the one that gives up), Enter and the focus the
// second.
//
// It blocks nothing: Go() shows it and returns at once, with no loop of its own, and the alert
// closes itself on its own thread when the button is pressed. It opens near the frame given to
// PlaceNear() (centred across it, a quarter of the way down), kept on the screen, or in the
// middle of the screen; as a new window it takes the keyboard focus.
//
// Threads: build it and call PlaceNear() and Go() on any one thread; from Go() on it belongs to
// its own window thread, like any window. The invoker's message is posted when it closes.

#include "platform/interface/Window.h"

#include <memory>
#include <string>
#include <vector>

class BButton;
class BInvoker;

class BAlert : public BWindow {
public:
    static constexpr float B_ALERT_TEXT_WIDTH = 320;

    BAlert(const char* title, const char* text, const char* buttonLabel = "OK");
    BAlert(const char* title, const char* text, const char* button0Label, const char* button1Label);
    ~BAlert() override;

    // Before Go(): open near this frame, in screen coordinates (another window's Frame()).
    void PlaceNear(BRect frame);
    // Shows the alert and returns at once. When the alert closes, the invoker (which the alert
    // then owns) sends its message with "which" (int32) the index of the button, 0. A window
    // that cannot be shown says so on standard error and is gone, as any window is. With two
    // buttons "which" is the index of the one pressed.
    status_t Go(BInvoker* invoker = nullptr);

    const char* Text() const { return fText.c_str(); }
    BButton* ButtonAt(int32 index) const;

    void MessageReceived(BMessage* message) override;

private:
    void Layout();
    void AddButtonShortcuts();

    std::string fText;
    std::vector<BButton*> fButtons;
    std::unique_ptr<BInvoker> fInvoker;
    BRect fNear;
    bool fPlacedNear = false;
};
