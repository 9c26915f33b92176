// SPDX-License-Identifier: MIT
#include "platform/server/sdl/KeyPresses.h"

namespace platform {

void KeyPresses::Pressed(unsigned keycode, unsigned long xWindow, unsigned modifierState) {
    const auto [held, first] = fHeldSince.try_emplace(keycode, xWindow);
    fNextKeyDown = KeyDown{first || fIsOpen(held->second), modifierState};
}

void KeyPresses::Released(unsigned keycode) {
    fHeldSince.erase(keycode);
}

void KeyPresses::FocusTaken(const std::array<char, 32>& down) {
    std::erase_if(fHeldSince, [&](const auto& held) {
        const unsigned keycode = held.first;
        return keycode >= 256 || (down[keycode / 8] & (1 << (keycode % 8))) == 0;
    });
}

KeyPresses::KeyDown KeyPresses::TakeKeyDown() {
    const KeyDown keyDown = fNextKeyDown.value_or(KeyDown{});
    fNextKeyDown.reset();
    return keyDown;
}

} // namespace platform
