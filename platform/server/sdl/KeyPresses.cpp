// SPDX-License-Identifier: MIT
#include "platform/server/sdl/KeyPresses.h"

namespace platform {

void KeyPresses::Pressed(unsigned keycode, unsigned long xWindow) {
    const auto [held, first] = fHeldSince.try_emplace(keycode, xWindow);
    fNextKeyDown = first || fIsOpen(held->second);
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

bool KeyPresses::TakeKeyDown() {
    const bool acted = fNextKeyDown.value_or(true);
    fNextKeyDown.reset();
    return acted;
}

} // namespace platform
