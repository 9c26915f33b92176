// SPDX-License-Identifier: MIT
#pragma once

// A font as views use it: a face (the interface's plain or bold one) at a size in pixels.
//
// A small value that any thread may copy and measure with; the faces behind it are made on
// first use and never destroyed, and guard themselves.

#include "platform/support/SupportDefs.h"

namespace platform {
class Font;
}

struct font_height {
    float ascent;
    float descent;
    float leading;
};

// What BView::SetFont() takes from the font it is given.
enum : uint32 {
    B_FONT_FAMILY_AND_STYLE = 0x1,
    B_FONT_SIZE = 0x2,
    B_FONT_ALL = 0xff,
};

class BFont {
public:
    enum class Face { Plain, Bold };

    // The plain face at 12 pixels.
    BFont() = default;
    explicit BFont(Face face, float size = 12.0f) : fFace(face), fSize(size) {}

    void SetSize(float size) { fSize = size; }
    float Size() const { return fSize; }
    Face FontFace() const { return fFace; }
    void SetFace(Face face) { fFace = face; }

    // 0 (and nothing drawn) when the system has no usable font.
    float StringWidth(const char* string) const;
    void GetHeight(font_height* height) const;

    // The face's renderer, or null when no font can be found.
    platform::Font* Renderer() const;

    bool operator==(const BFont& other) const = default;

private:
    Face fFace = Face::Plain;
    float fSize = 12.0f;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
