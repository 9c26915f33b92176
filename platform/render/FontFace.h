// SPDX-License-Identifier: MIT
#pragma once

// One scalable FreeType face, with a FreeType library instance of its own. Not thread-safe:
// whoever owns it serialises every call (Font does, with its lock). Only the renderer's own
// sources include this header, since it brings in FreeType's.

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

#include "platform/render/Glyph.h"

namespace platform {

class FontFace {
public:
    // Null, with a one-line reason, when the file is missing, unreadable or not scalable, or
    // memory runs out. FreeType takes its memory from `memory` (which must outlive the face)
    // when given, from the C library otherwise.
    static std::unique_ptr<FontFace> Open(const std::string& path, int32 index, std::string* reason,
                                          FT_Memory memory = nullptr);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    std::string Family() const;
    // For a size of one pixel; multiply by the size.
    FontMetrics UnitMetrics() const;
    // The glyph of a code point at a size in 1/64 pixel; the font's missing-glyph shape when
    // it has none, and an empty glyph if FreeType fails.
    Glyph Render(uint32 codePoint, int32 size64);

private:
    FontFace(FT_Library library, FT_Face face, bool ownMemory)
        : fLibrary(library), fFace(face), fOwnMemory(ownMemory) {}

    // A library with the caller's memory, or with FreeType's own (then ours to free) when null.
    static FT_Error StartLibrary(FT_Memory memory, FT_Library* library);
    static void EndLibrary(FT_Library library, bool ownMemory);

    FT_Library fLibrary;
    FT_Face fFace;
    bool fOwnMemory;
    int32 fSize64 = 0;
};

} // namespace platform
