// SPDX-License-Identifier: MIT
#pragma once

// Which key presses are acted on. X sends a key held down as a press, then as presses again
// while it repeats; when the press closed the window that took it (an about box's Escape) and
// its release never comes (an automation tool that sent it to a window gone by then), X goes on
// repeating the key into whichever window takes the keyboard next, which then closes too, and
// so on. So a repeat of a key whose first press went to a window that is gone is not acted on,
// until the key is released and pressed again; a key held in a window that is still open
// repeats as X repeats it, wherever the keyboard goes. SDL's key-downs that no X press came
// before (an input method's, which X never shows us) go on as they come.
//
// A key-down takes its modifiers from its X press, which X stamps with the modifiers held at
// that moment. SDL's own record of them is forgotten when its focused window goes, and comes
// back only with the next window's focus-in: a window manager that gives the focus back a
// moment later lets X deliver a key to the window under the pointer in between, and with SDL's
// record a Ctrl+Q typed then would arrive as a plain Q.
//
// Threads: the display thread only, which sees X's events (as SDL hands them on) and SDL's
// key-downs in the order they happened.

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace platform {

class KeyPresses {
public:
    using WindowIsOpen = std::function<bool(unsigned long xWindow)>;

    explicit KeyPresses(WindowIsOpen isOpen) : fIsOpen(std::move(isOpen)) {}

    // X's events, as they come; `modifierState` is the press's own (its ShiftMask, ControlMask
    // and so on).
    void Pressed(unsigned keycode, unsigned long xWindow, unsigned modifierState);
    void Released(unsigned keycode);
    // A window of ours took the keyboard: the keys that X says are up now were released while
    // another program had it. `down` is X's keymap, a bit a keycode.
    void FocusTaken(const std::array<char, 32>& down);

    struct KeyDown {
        bool acted = true;
        // The X press's modifier state; none for a key-down without an X press before it.
        std::optional<unsigned> modifierState;
    };
    // SDL's key-down that comes now: the one that follows X's last press, or one without an X
    // press before it, which is acted on with SDL's own modifiers.
    KeyDown TakeKeyDown();

private:
    WindowIsOpen fIsOpen;
    // Each key held, and the window that took its first press.
    std::map<unsigned, unsigned long> fHeldSince;
    // What the last X press said of the key-down that follows it, until that comes.
    std::optional<KeyDown> fNextKeyDown;
};

} // namespace platform
