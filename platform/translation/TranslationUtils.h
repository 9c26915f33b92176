// SPDX-License-Identifier: MIT
#pragma once

// Bitmaps read from the application's resources.
//
// GetBitmap may be called on any thread, by several at once; each call decodes a bitmap of
// its own, which the caller owns and deletes.

#include "platform/interface/Bitmap.h"

class BTranslationUtils {
public:
    BTranslationUtils() = delete;

    // The application's resource of that name, decoded from PNG into a new B_RGBA32 bitmap;
    // null when no resource has that name or its data does not decode.
    static BBitmap* GetBitmap(const char* name);
};
