// SPDX-License-Identifier: MIT
#include "platform/render/Font.h"

#include "platform/render/FontFace.h"
#include "platform/render/FontLookup.h"
#include "platform/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A size in 1/64 pixel, as FreeType takes it; 0 for nothing to draw.
int32 size64_of(float size) {
    // Written as a negation so that NaN is caught too.
    if (!(size > 0))
        return 0;
    // 12.5 becomes 800, and 2000 is cut to 1024 and becomes 65536. A size below 1/128 pixel rounds
    // to 0 and draws nothing.
    return int32(std::lround(std::min(size, B_LARGEST_FONT_SIZE) * 64.0f));
}

struct FoundFont {
    Font* font = nullptr;
    std::string reason;
};

// Only the first pattern is held to a family; the fallback takes whatever is offered. The reason
// joins both failures.
FoundFont find_font(const char* pattern, const char* family, const char* fallbackPattern) {
    std::string first, second;
    if (std::unique_ptr<Font> font = Font::Match(pattern, family, &first))
        return {font.release(), ""};
    if (std::unique_ptr<Font> font = Font::Match(fallbackPattern, nullptr, &second))
        return {font.release(), ""};
    return {nullptr, "no usable font: " + first + "; " + second};
}

Font* report(const FoundFont& found, std::string* reason) {
    if (found.font == nullptr && reason != nullptr)
        *reason = found.reason;
    return found.font;
}

} // namespace

Font* Font::Default(std::string* reason) {
    // The static is set up once, even with several threads calling. A failure is kept along with
    // its reason, so later callers get the same answer without a new search.
    static const FoundFont found = find_font("DejaVu Sans", "DejaVu Sans", "sans-serif");
    return report(found, reason);
}

Font* Font::DefaultBold(std::string* reason) {
    static const FoundFont bold = [] {
        FoundFont found = find_font("DejaVu Sans:bold", "DejaVu Sans", "sans-serif:bold");
        // Default writes the reason only if it fails as well. If it succeeds, the bold failure's
        // text stays behind, but report ignores it when there is a font.
        if (found.font == nullptr)
            found.font = Font::Default(&found.reason);
        return found;
    }();
    return report(bold, reason);
}

std::unique_ptr<Font> Font::Match(const char* pattern, const char* family, std::string* reason) {
    std::optional<FontFile> file = find_font_file(pattern, reason);
    if (!file)
        return nullptr;
    // Fontconfig offers a near match when the wanted family is absent, so success alone does not
    // prove the right font.
    if (family != nullptr && file->family != family) {
        if (reason != nullptr)
            // Fontconfig leaves out the fonts it has no memory to read, so say both.
            *reason = std::string("fontconfig offers \"") + file->family + "\" for \"" + pattern +
                      "\", not \"" + family + "\" (it is not installed, or memory ran out)";
        return nullptr;
    }
    return Load(file->path, file->index, reason);
}

std::unique_ptr<Font> Font::Load(const std::string& path, int32 index, std::string* reason) {
    std::unique_ptr<FontFace> face = FontFace::Open(path, index, reason);
    if (!face)
        return nullptr;
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

// The family and metrics are read from the face here, which works because fFace is declared before
// them. Being constant afterwards, they can be read without the lock.
Font::Font(std::unique_ptr<FontFace> face)
    : fFace(std::move(face)), fFamily(fFace->Family()), fUnitMetrics(fFace->UnitMetrics()) {}

Font::~Font() = default;

FontMetrics Font::Metrics(float size) const {
    float pixels = float(size64_of(size)) / 64.0f;
    return {fUnitMetrics.ascent * pixels, fUnitMetrics.descent * pixels,
            fUnitMetrics.leading * pixels};
}

float Font::StringWidth(const char* utf8, float size) {
    std::vector<PlacedGlyph> glyphs = Layout(utf8, size);
    if (glyphs.empty())
        return 0;
    // Advances of 7, 5 and 6 put the pens at 0, 7 and 12, so the width is 12 + 6 = 18.
    return float(glyphs.back().penX + glyphs.back().glyph->advance);
}

std::vector<PlacedGlyph> Font::Layout(const char* utf8, float size, int32 scale) {
    std::vector<PlacedGlyph> glyphs;
    int32 size64 = size64_of(size);
    if (utf8 == nullptr || size64 == 0)
        return glyphs;
    scale = std::max(scale, 1);
    const int32 drawn64 = std::min(size64 * scale, size64_of(B_LARGEST_FONT_SIZE));
    std::lock_guard lock(fLock);
    int32 pen = 0;
    while (uint32 codePoint = next_code_point(utf8)) {
        const Glyph& measured = CachedGlyph(codePoint, size64);
        const Glyph& drawn = scale == 1 ? measured : CachedGlyph(codePoint, drawn64);
        glyphs.push_back({&drawn, pen * scale});
        pen += measured.advance;
    }
    return glyphs;
}

// With fLock held. References into an unordered_map survive its growth.
const Glyph& Font::CachedGlyph(uint32 codePoint, int32 size64) {
    // The size fills the upper 32 bits and the code point the lower: "A" at 12 pixels has 768
    // above and 65 below.
    uint64 key = (uint64(uint32(size64)) << 32) | codePoint;
    auto found = fGlyphs.find(key);
    if (found != fGlyphs.end())
        return found->second;
    return fGlyphs.emplace(key, fFace->Render(codePoint, size64)).first->second;
}

} // namespace platform
