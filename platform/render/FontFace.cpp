// SPDX-License-Identifier: MIT
#include "platform/render/FontFace.h"

#include <cstdlib>

#include FT_MODULE_H

namespace platform {

namespace {

// Copies a rendered 8-bit or 1-bit bitmap into rows of coverage, top to bottom.
void copy_coverage(const FT_Bitmap& bitmap, Glyph& glyph) {
    glyph.width = int32(bitmap.width);
    glyph.height = int32(bitmap.rows);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
    // The pitch is the distance between rows in bytes and may exceed the width, so rows are copied
    // one by one into the tightly packed coverage.
    int32 stride = std::abs(bitmap.pitch);
    for (int32 row = 0; row < glyph.height; ++row) {
        // A negative pitch stores the rows bottom up.
        int32 memoryRow = bitmap.pitch >= 0 ? row : glyph.height - 1 - row;
        // With three rows and a negative pitch, row 0 is read from memory row 2.
        const uint8* from = bitmap.buffer + size_t(memoryRow) * size_t(stride);
        uint8* to = glyph.coverage.data() + size_t(row) * size_t(glyph.width);
        for (int32 x = 0; x < glyph.width; ++x) {
            // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is byte 1, mask 0x80
            // >> 2 = 0x20. Set bits become full coverage.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                to[x] = (from[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            else
                to[x] = from[x];
        }
    }
}

bool is_out_of_memory(FT_Error error) {
    // An error code may also carry the number of the module that raised it; the base is the part
    // that can be compared.
    return FT_ERROR_BASE(error) == FT_Err_Out_Of_Memory;
}

std::string load_failure(FT_Error error, const std::string& path) {
    if (is_out_of_memory(error))
        return "FreeType ran out of memory loading the font file " + path;
    // FreeType maps the file into memory: that fails too when memory has run out.
    if (FT_ERROR_BASE(error) == FT_Err_Cannot_Open_Stream)
        return "FreeType cannot open the font file " + path + " (or memory ran out)";
    return "FreeType cannot load the font file " + path;
}

} // namespace

void FontFace::EndLibrary(FT_Library library, bool ownMemory) {
    // FT_Done_FreeType also frees the memory object that FT_Init_FreeType made.
    if (ownMemory)
        FT_Done_FreeType(library);
    else
        FT_Done_Library(library);
}

FT_Error FontFace::StartLibrary(FT_Memory memory, FT_Library* library) {
    if (memory == nullptr)
        return FT_Init_FreeType(library);
    // What FT_Init_FreeType does, with the caller's memory.
    if (FT_Error error = FT_New_Library(memory, library))
        return error;
    // A library from FT_New_Library has no modules yet, and without font drivers it could open no
    // face.
    FT_Add_Default_Modules(*library);
    FT_Set_Default_Properties(*library);
    return 0;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int32 index, std::string* reason,
                                         FT_Memory memory) {
    auto fail = [&](std::string why) -> std::unique_ptr<FontFace> {
        if (reason != nullptr)
            *reason = std::move(why);
        return nullptr;
    };
    FT_Library library = nullptr;
    if (FT_Error error = StartLibrary(memory, &library)) {
        return fail(is_out_of_memory(error) ? "FreeType ran out of memory as it started"
                                            : "FreeType could not start");
    }
    FT_Face face = nullptr;
    const bool ownMemory = memory == nullptr;
    if (FT_Error error = FT_New_Face(library, path.c_str(), index, &face)) {
        EndLibrary(library, ownMemory);
        return fail(load_failure(error, path));
    }
    // UnitMetrics divides by units_per_EM, so a face with zero is turned away here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        EndLibrary(library, ownMemory);
        return fail("the font file " + path + " is not scalable");
    }
    return std::unique_ptr<FontFace>(new FontFace(library, face, ownMemory));
}

FontFace::~FontFace() {
    // The face goes first, as it belongs to the library and ending the library would destroy it.
    FT_Done_Face(fFace);
    EndLibrary(fLibrary, fOwnMemory);
}

std::string FontFace::Family() const {
    return fFace->family_name != nullptr ? fFace->family_name : "";
}

FontMetrics FontFace::UnitMetrics() const {
    float em = float(fFace->units_per_EM);
    float ascent = float(fFace->ascender) / em;
    // FreeType counts the descender upwards, so it is normally negative and is turned round here.
    // With an em of 1000, ascender 800, descender -200 and height 1200, the result is 0.8, 0.2 and
    // a leading of 0.2.
    float descent = -float(fFace->descender) / em;
    float leading = float(fFace->height) / em - ascent - descent;
    return {ascent, descent, leading > 0 ? leading : 0};
}

Glyph FontFace::Render(uint32 codePoint, int32 size64) {
    Glyph glyph;
    if (size64 != fSize64) {
        // At 72 dpi a point is one pixel, so the size counts in 1/64 pixel. A width of 0 means the
        // same as the height.
        if (FT_Set_Char_Size(fFace, 0, size64, 72, 72) != 0)
            return glyph;
        // Stored only after success, so a failed size is tried again at the next call.
        fSize64 = size64;
    }
    FT_UInt index = FT_Get_Char_Index(fFace, codePoint);
    // Outlines only, so the result is always an anti-aliased 8-bit bitmap.
    if (FT_Load_Glyph(fFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    FT_GlyphSlot slot = fFace->glyph;
    // Rounds 1/64 pixels to the nearest whole one: 467 gives 499 >> 6 = 7, and 480 gives 512 >> 6
    // = 8. It is set before rendering, so a glyph whose rendering fails still moves the pen.
    glyph.advance = int32((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    copy_coverage(slot->bitmap, glyph);
    return glyph;
}

} // namespace platform
