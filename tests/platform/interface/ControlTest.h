// SPDX-License-Identifier: MIT
#pragma once

// The controls' tests: a shown 200 x 600 window with a panel view in the panel colour, the
// controls a test puts on it, the codes the window is sent, and gestures aimed at points of a
// control given in its own coordinates.

#include "platform/interface/Control.h"
#include "tests/platform/interface/InterfaceTest.h"

#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

inline void PrintTo(const rgb_color& color, std::ostream* out) {
    *out << '(' << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ')';
}

namespace control_test {

inline constexpr BRect kPanelWindowFrame(100, 100, 300, 700);
inline constexpr rgb_color kPanelColor = {216, 216, 216, 255};

// Records the code of every message that reaches MessageReceived(), on the window's thread.
class RecordingWindow : public BWindow {
public:
    RecordingWindow()
        : BWindow(kPanelWindowFrame, "controls", B_TITLED_WINDOW,
                  B_NOT_RESIZABLE | B_NOT_ZOOMABLE) {}

    void MessageReceived(BMessage* message) override {
        std::lock_guard lock(fMutex);
        fCodes.push_back(message->what);
    }

    std::vector<uint32> Codes() {
        std::lock_guard lock(fMutex);
        return fCodes;
    }

private:
    std::mutex fMutex;
    std::vector<uint32> fCodes;
};

// Notes the value a control has each time it sends its message.
template <typename Control>
class Recording : public Control {
public:
    using Control::Control;

    status_t Invoke(BMessage* message = nullptr) override {
        std::lock_guard lock(fMutex);
        fValues.push_back(this->Value());
        return Control::Invoke(message);
    }

    std::vector<int32> SentValues() {
        std::lock_guard lock(fMutex);
        return fValues;
    }

private:
    std::mutex fMutex;
    std::vector<int32> fValues;
};

class ControlTest : public interface_test::InterfaceTest {
protected:
    // Builds the window and its panel; the test adds its controls with Add() and then Show().
    void SetUp() override {
        InterfaceTest::SetUp();
        window = new RecordingWindow;
        panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        panel->SetViewColor(kPanelColor);
        window->AddChild(panel);
    }

    template <typename View>
    View* Add(View* view) {
        panel->AddChild(view);
        return view;
    }

    void Show() {
        window->Show();
        ASSERT_TRUE(Settle());
    }

    // A point of a view, given in its coordinates, on the screen.
    BPoint OnScreen(BView* view, BPoint where) {
        window->Lock();
        BPoint screen = view->ConvertToScreen(where);
        window->Unlock();
        return screen;
    }

    void Click(BView* view, BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON) {
        display.Click(OnScreen(view, where), buttons);
        ASSERT_TRUE(Settle());
    }

    void Drag(BView* view, BPoint from, BPoint to, int32 steps = 8) {
        display.Drag(OnScreen(view, from), OnScreen(view, to), steps);
        ASSERT_TRUE(Settle());
    }

    void Type(uint32 key, uint32 modifiers = 0) {
        ASSERT_TRUE(display.TypeKey(key, modifiers, window));
        ASSERT_TRUE(Settle());
    }

    // Runs `change` on the test's thread with the window locked, as another thread would.
    template <typename Change>
    void Locked(Change change) {
        ASSERT_TRUE(window->Lock());
        change();
        window->Unlock();
        ASSERT_TRUE(Settle());
    }

    // Waits for the windows, and forgets the pixels read before.
    bool Settle() {
        fShot.reset();
        return InterfaceTest::Settle();
    }

    // A pixel of a view, in its coordinates, as the window shows it since the last Settle().
    rgb_color Pixel(BView* view, BPoint where) {
        window->Lock();
        BPoint inWindow = view->ConvertToWindow(where);
        window->Unlock();
        if (!fShot)
            fShot = display.WindowPixels(window);
        int32 x = pixel_of(inWindow.x), y = pixel_of(inWindow.y);
        if (!fShot || !fShot->Bounds().Contains(x, y))
            return {255, 0, 255, 255};
        return platform::unpack_color(fShot->Pixel(x, y));
    }

    RecordingWindow* window = nullptr;
    BView* panel = nullptr;

private:
    std::optional<platform::PixelBuffer> fShot;
};

} // namespace control_test
