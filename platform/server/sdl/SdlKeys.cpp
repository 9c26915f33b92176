// SPDX-License-Identifier: MIT
#include "platform/server/sdl/SdlKeys.h"

#include "platform/values/InputDefs.h"

#include <initializer_list>

#include <SDL.h>

namespace platform {

uint32 sdl_key_code(int32 symbol, uint16 modifierState) {
    switch (symbol) {
    case SDLK_TAB:
        return B_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return B_ENTER;
    case SDLK_SPACE:
        return B_SPACE;
    case SDLK_ESCAPE:
        return B_ESCAPE;
    case SDLK_BACKSPACE:
        return B_BACKSPACE;
    case SDLK_DELETE:
        return B_DELETE;
    case SDLK_LEFT:
        return B_LEFT_ARROW;
    case SDLK_RIGHT:
        return B_RIGHT_ARROW;
    case SDLK_UP:
        return B_UP_ARROW;
    case SDLK_DOWN:
        return B_DOWN_ARROW;
    case SDLK_PAGEUP:
        return B_PAGE_UP;
    case SDLK_PAGEDOWN:
        return B_PAGE_DOWN;
    case SDLK_HOME:
        return B_HOME;
    case SDLK_END:
        return B_END;
    case SDLK_KP_PLUS:
        return '+';
    case SDLK_KP_MINUS:
        return '-';
    case SDLK_KP_0:
        return '0';
    default:
        break;
    }
    if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9)
        return uint32('1' + (symbol - SDLK_KP_1));
    if (symbol >= 'a' && symbol <= 'z') {
        bool upper = ((modifierState & KMOD_SHIFT) != 0) != ((modifierState & KMOD_CAPS) != 0);
        return upper ? uint32(symbol - 'a' + 'A') : uint32(symbol);
    }
    // Other printable keys give their unshifted character, as SDL names them.
    if (symbol > ' ' && symbol < 0x7f)
        return uint32(symbol);
    return 0;
}

int32 sdl_position_digit(int32 scancode) {
    // SDL numbers both rows from 1 to 9, then 0.
    for (SDL_Scancode one : {SDL_SCANCODE_1, SDL_SCANCODE_KP_1}) {
        const int32 place = scancode - int32(one);
        if (place >= 0 && place <= 9)
            return (place + 1) % 10;
    }
    return -1;
}

uint32 sdl_modifiers(uint16 modifierState) {
    uint32 modifiers = 0;
    if (modifierState & KMOD_SHIFT)
        modifiers |= B_SHIFT_KEY;
    if (modifierState & KMOD_CTRL)
        modifiers |= B_CONTROL_KEY;
    if (modifierState & KMOD_ALT)
        modifiers |= B_COMMAND_KEY;
    return modifiers;
}

} // namespace platform
