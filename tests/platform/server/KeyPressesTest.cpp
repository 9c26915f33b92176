// SPDX-License-Identifier: MIT
// Which of SDL's key-downs are acted on, from the X key events that came before them: a first
// press and its repeats in a window that is open, the repeats of a press whose window has gone
// only once the key was released, and a key released while another program had the keyboard.

#include "platform/server/sdl/KeyPresses.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr unsigned kEscape = 9;
constexpr unsigned kRight = 114;
constexpr unsigned long kAboutBox = 0x20000a;
constexpr unsigned long kControls = 0x200006;
constexpr unsigned long kChooser = 0x20000e;

struct Step {
    enum Kind { Press, Release, Close, FocusTakenWithKeyUp, FocusTakenWithKeyDown } kind;
    unsigned keycode;
    unsigned long window;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    // For each press, in order: whether its key-down is acted on.
    std::vector<bool> acted;
};

std::array<char, 32> keymap(unsigned down) {
    std::array<char, 32> keys{};
    keys[down / 8] = char(1 << (down % 8));
    return keys;
}

TEST(KeyPressesTest, ARepeatOfAPressWhoseWindowWentIsNotActedOn) {
    const Case cases[] = {
        {"a press and its repeats in an open window",
         {{Step::Press, kRight, kControls}, {Step::Press, kRight, kControls}},
         {true, true}},
        {"held while the keyboard moves to another open window",
         {{Step::Press, kRight, kControls}, {Step::Press, kRight, kChooser}},
         {true, true}},
        {"Escape closes the about box and X repeats it into the next window",
         {{Step::Press, kEscape, kAboutBox},
          {Step::Close, 0, kAboutBox},
          {Step::Press, kEscape, kControls},
          {Step::FocusTakenWithKeyDown, kEscape, kChooser},
          {Step::Press, kEscape, kChooser}},
         {true, false, false}},
        {"released at last, then pressed again",
         {{Step::Press, kEscape, kAboutBox},
          {Step::Close, 0, kAboutBox},
          {Step::Press, kEscape, kControls},
          {Step::Release, kEscape, kControls},
          {Step::Press, kEscape, kChooser}},
         {true, false, true}},
        {"released while another program had the keyboard",
         {{Step::Press, kEscape, kAboutBox},
          {Step::Close, 0, kAboutBox},
          {Step::FocusTakenWithKeyUp, kEscape, kControls},
          {Step::Press, kEscape, kControls}},
         {true, true}},
        {"another key is not held up",
         {{Step::Press, kEscape, kAboutBox},
          {Step::Close, 0, kAboutBox},
          {Step::Press, kRight, kControls}},
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<unsigned long> open = {kAboutBox, kControls, kChooser};
        KeyPresses presses([&](unsigned long window) { return open.count(window) != 0; });
        std::vector<bool> acted;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Press:
                presses.Pressed(step.keycode, step.window, 0);
                acted.push_back(presses.TakeKeyDown().acted);
                break;
            case Step::Release:
                presses.Released(step.keycode);
                break;
            case Step::Close:
                open.erase(step.window);
                break;
            case Step::FocusTakenWithKeyUp:
                presses.FocusTaken(keymap(0));
                break;
            case Step::FocusTakenWithKeyDown:
                presses.FocusTaken(keymap(step.keycode));
                break;
            }
        }
        EXPECT_EQ(acted, c.acted);
    }
}

TEST(KeyPressesTest, AKeyDownWithoutAnXPressBeforeItIsActedOn) {
    KeyPresses presses([](unsigned long) { return true; });
    EXPECT_TRUE(presses.TakeKeyDown().acted);
    constexpr unsigned kControlMask = 1 << 2;
    presses.Pressed(kEscape, kControls, kControlMask);
    const KeyPresses::KeyDown pressed = presses.TakeKeyDown();
    EXPECT_TRUE(pressed.acted);
    EXPECT_EQ(pressed.modifierState, kControlMask) << "the modifiers X gave the press";
    const KeyPresses::KeyDown composed = presses.TakeKeyDown();
    EXPECT_TRUE(composed.acted) << "an input method's key-down";
    EXPECT_FALSE(composed.modifierState) << "SDL's own modifiers, for want of an X press";
}

} // namespace
} // namespace platform
