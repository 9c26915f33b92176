// SPDX-License-Identifier: MIT
#pragma once

// A picture in memory: rows of B_RGBA32 pixels (bytes red, green, blue, alpha), top to bottom.
//
// A plain container with no locking: one thread may change it at a time, and any number may
// read it at once while nobody changes it. Whoever created it (or got it from
// BTranslationUtils::GetBitmap) owns it and deletes it.

#include "platform/support/SupportDefs.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/Rect.h"

#include <memory>

class BBitmap {
public:
    // The largest side accepted, in pixels; a larger or invalid size gives an invalid bitmap.
    static constexpr int32 B_MAX_BITMAP_SIDE = 16384;

    // Bounds include both edges: (0, 0, 31, 31) is 32 x 32 pixels. Every byte starts at 0.
    BBitmap(BRect bounds, color_space space) {
        // Checked in floats first, so that no huge edge overflows the integer conversion.
        if (space != B_RGBA32 || !bounds.IsValid() || bounds.Width() > B_MAX_BITMAP_SIDE - 1 ||
            bounds.Height() > B_MAX_BITMAP_SIDE - 1)
            return;
        fWidth = bounds.IntegerWidth() + 1;
        fHeight = bounds.IntegerHeight() + 1;
        fSpace = space;
        fBits = std::make_unique<uint8[]>(size_t(BitsLength()));
    }

    BBitmap(const BBitmap&) = delete;
    BBitmap& operator=(const BBitmap&) = delete;

    bool IsValid() const { return fBits != nullptr; }

    // Always at the origin: (0, 0, width - 1, height - 1); invalid for an invalid bitmap.
    BRect Bounds() const { return BRect(0.0f, 0.0f, float(fWidth - 1), float(fHeight - 1)); }
    color_space ColorSpace() const { return fSpace; }

    // Rows follow each other with no padding; null for an invalid bitmap.
    void* Bits() { return fBits.get(); }
    const void* Bits() const { return fBits.get(); }
    int32 BytesPerRow() const { return fWidth * 4; }
    int32 BitsLength() const { return BytesPerRow() * fHeight; }

private:
    int32 fWidth = 0;
    int32 fHeight = 0;
    color_space fSpace = B_NO_COLOR_SPACE;
    std::unique_ptr<uint8[]> fBits;
};
