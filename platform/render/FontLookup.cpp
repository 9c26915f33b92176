// SPDX-License-Identifier: MIT
#include "platform/render/FontLookup.h"

#include <memory>
#include <mutex>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// Lets unique_ptr release fontconfig objects through the library's own calls.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

std::string as_string(const FcChar8* text) {
    return std::string(reinterpret_cast<const char*>(text));
}

} // namespace

std::optional<FontFile> find_font_file(const char* pattern, std::string* reason) {
    static std::mutex lookupLock;
    std::lock_guard lock(lookupLock);

    auto fail = [&](std::string why) -> std::optional<FontFile> {
        if (reason != nullptr)
            *reason = std::move(why);
        return std::nullopt;
    };
    // A configuration of our own, freed after the lookup, leaves no fontconfig state behind.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config)
        return fail("fontconfig could not load its configuration (or memory ran out)");
    std::unique_ptr<FcPattern, PatternDeleter> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
    if (!wanted)
        return fail(std::string("fontconfig cannot read the font name \"") + pattern +
                    "\" (or memory ran out)");
    // Fontconfig expects both substitutions before a match: first the configuration's rules, such
    // as aliases, then defaults for whatever is still unset.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(
        FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return fail(std::string("fontconfig found no font for \"") + pattern +
                    "\" (or memory ran out)");

    FontFile found;
    // The string belongs to the matched pattern, which is freed on return, so it is copied.
    found.path = as_string(file);
    int index = 0;
    // Without an index the first face, 0, is used.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch)
        found.index = index;
    FcChar8* family = nullptr;
    // A missing family stays empty, which Font::Match then refuses if it was asked for a
    // particular one.
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        found.family = as_string(family);
    return found;
}

} // namespace platform
