// SPDX-License-Identifier: MIT
#pragma once

// A scalable font: measuring and laying out UTF-8 text at a size given in pixels.
//
// Threads: any thread may call any method at any time. FreeType faces are not thread-safe,
// so the face and the glyph cache are guarded by one lock, held only while a string's glyphs
// are looked up (and rendered, the first time each is met at a size); the glyphs handed out
// never change and live as long as the font, so drawing them needs no lock. The default
// fonts are made once and never destroyed: window threads may still draw while the process
// ends.

#include "platform/render/Glyph.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class FontFace;

class Font {
public:
    // The user interface font: "DejaVu Sans", or else whatever fontconfig offers for
    // "sans-serif" that FreeType can load. Null, with a one-line reason, when neither works.
    static Font* Default(std::string* reason = nullptr);
    // "DejaVu Sans:bold", or the default font when there is no bold face.
    static Font* DefaultBold(std::string* reason = nullptr);

    // The font fontconfig picks for `pattern`; with `family` set, null unless the pick is of
    // that family.
    static std::unique_ptr<Font> Match(const char* pattern, const char* family,
                                       std::string* reason);
    static std::unique_ptr<Font> Load(const std::string& path, int32 index, std::string* reason);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Family() const { return fFamily; }
    FontMetrics Metrics(float size) const;
    // The sum of the advances: where the pen ends after drawing the string.
    float StringWidth(const char* utf8, float size);
    // The string's glyphs with their pen positions; sizes outside (0, B_LARGEST_FONT_SIZE]
    // are clamped to it, and a size that is not positive gives nothing. With a scale above 1
    // the string is laid out at `size`, and the glyphs are drawn at `scale` times it and
    // placed at `scale` times their pen positions: the text keeps its logical layout and is
    // sharp at the device's pixels.
    std::vector<PlacedGlyph> Layout(const char* utf8, float size, int32 scale = 1);

private:
    explicit Font(std::unique_ptr<FontFace> face);
    const Glyph& CachedGlyph(uint32 codePoint, int32 size64);

    std::unique_ptr<FontFace> fFace; // guarded by fLock
    const std::string fFamily;
    const FontMetrics fUnitMetrics;
    std::mutex fLock;
    // Every glyph met, by size and code point; never pruned (an interface uses a few sizes).
    std::unordered_map<uint64, Glyph> fGlyphs; // guarded by fLock
};

inline constexpr float B_LARGEST_FONT_SIZE = 1024.0f;

} // namespace platform
