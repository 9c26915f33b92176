// SPDX-License-Identifier: MIT
#include "platform/render/Utf8.h"

namespace platform {

uint32 next_code_point(const char*& text) {
    auto byte = [&](int i) { return uint8(text[i]); };
    uint8 lead = byte(0);
    if (lead == 0)
        return 0;
    if (lead < 0x80) {
        ++text;
        return lead;
    }
    int length;
    uint32 code;
    uint32 smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        ++text;
        return B_REPLACEMENT_CHARACTER;
    }
    // A NUL is not a continuation byte, so this never reads past the end of the string.
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            ++text;
            return B_REPLACEMENT_CHARACTER;
        }
        // E2 82 AC: the lead leaves 0x2, the second byte makes 0x82, the third 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // C0 80 decodes to 0, below its smallest 0x80, so it is refused and 0 still means only the
    // terminator.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++text;
        return B_REPLACEMENT_CHARACTER;
    }
    text += length;
    return code;
}

} // namespace platform
