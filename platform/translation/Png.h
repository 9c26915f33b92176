// SPDX-License-Identifier: MIT
#pragma once

// PNG files and PNG data: encoding pixel buffers, decoding into bitmaps and buffers.
//
// Every function works only on its arguments and may run on any thread at the same time as
// the others. Bad or truncated data is reported as a failure, never read past its end.

#include "platform/interface/Bitmap.h"
#include "platform/render/PixelBuffer.h"
#include "platform/support/SupportDefs.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The largest picture decoded, in pixels; a header that claims more is refused before any
// memory is set aside for it.
inline constexpr size_t B_MAX_PNG_PIXELS = size_t(1) << 24;

// An 8-bit RGBA PNG of the pixels, every one fully opaque; empty when the buffer is empty or
// encoding fails.
std::vector<uint8> encode_png(const PixelBuffer& pixels);

// Writes encode_png's result to a file: B_OK, B_BAD_VALUE for an empty buffer, or B_ERROR when
// the file cannot be written.
status_t write_png(const char* path, const PixelBuffer& pixels);

// Decodes PNG data of any kind into a new B_RGBA32 bitmap; null when the data is not a PNG
// whose pixels all decode, or when it has more than `maxPixels` pixels.
std::unique_ptr<BBitmap> decode_png(const uint8* data, size_t size,
                                    size_t maxPixels = B_MAX_PNG_PIXELS);

// Reads a PNG file into display pixels, dropping the alpha channel; nothing when the file is
// missing or does not decode.
std::optional<PixelBuffer> read_png(const char* path);

} // namespace platform
