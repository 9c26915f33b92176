// SPDX-License-Identifier: MIT
#pragma once

// SDL's key symbols and modifier state turned into the platform's key codes and modifiers.

#include "platform/support/SupportDefs.h"

namespace platform {

// The key code of InputDefs.h (B_TAB, B_ENTER, B_DELETE, arrows...) or the character the key types,
// upper case with Shift; 0 for keys the platform does not deliver.
uint32 sdl_key_code(int32 symbol, uint16 modifierState);
// The digit that a key's place carries, whatever the layout: the top row's 1 to 0 and the
// keypad's; -1 for any other place.
int32 sdl_position_digit(int32 scancode);
uint32 sdl_modifiers(uint16 modifierState);

} // namespace platform
