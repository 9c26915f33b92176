// SPDX-License-Identifier: MIT
#include "platform/server/sdl/SdlClipboard.h"

#include <SDL.h>

namespace platform {

void SdlClipboard::SetText(std::string text) {
    fDisplayThread.Post([text = std::move(text)] { SDL_SetClipboardText(text.c_str()); });
}

void SdlClipboard::RequestText(ClipboardAnswer answer) {
    fDisplayThread.Post([answer = std::move(answer)] {
        ClipboardReading reading;
        if (char* text = SDL_GetClipboardText()) {
            reading.text = text;
            SDL_free(text);
        }
        if (reading.text.empty()) {
            // SDL tells an empty clipboard from a failed read by its error text alone.
            reading.status = B_NAME_NOT_FOUND;
            reading.error = "the clipboard holds no text";
        }
        answer(std::move(reading));
    });
}

} // namespace platform
