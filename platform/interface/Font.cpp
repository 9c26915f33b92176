// SPDX-License-Identifier: MIT
#include "platform/interface/Font.h"

#include "platform/render/Font.h"

namespace {

const BFont kPlainFont(BFont::Face::Plain);
const BFont kBoldFont(BFont::Face::Bold);

} // namespace

const BFont* be_plain_font = &kPlainFont;
const BFont* be_bold_font = &kBoldFont;

platform::Font* BFont::Renderer() const {
    return fFace == Face::Bold ? platform::Font::DefaultBold() : platform::Font::Default();
}

float BFont::StringWidth(const char* string) const {
    // A null string, like a missing renderer, measures 0.
    platform::Font* font = Renderer();
    return font != nullptr && string != nullptr ? font->StringWidth(string, fSize) : 0.0f;
}

void BFont::GetHeight(font_height* height) const {
    // Without a renderer, the height is taken from these metrics as default-constructed.
    platform::FontMetrics metrics;
    if (platform::Font* font = Renderer())
        metrics = font->Metrics(fSize);
    *height = {metrics.ascent, metrics.descent, metrics.leading};
}
