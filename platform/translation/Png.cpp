// SPDX-License-Identifier: MIT
#include "platform/translation/Png.h"

#include <cstdio>

#include <png.h>

namespace platform {

namespace {

// Frees libpng's state on every way out, including the failures.
class PngImage {
public:
    // libpng refuses an image with another version number. The null opaque pointer lets
    // png_image_free run even when no read or write was begun.
    PngImage() {
        fImage.version = PNG_IMAGE_VERSION;
        fImage.opaque = nullptr;
    }
    ~PngImage() { png_image_free(&fImage); }
    // A copy would share the opaque pointer, and both destructors would free it.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* operator->() { return &fImage; }
    png_image* Get() { return &fImage; }

private:
    png_image fImage{};
};

std::vector<uint8> to_rgba(const PixelBuffer& pixels) {
    std::vector<uint8> rgba;
    rgba.reserve(size_t(pixels.Width()) * size_t(pixels.Height()) * 4);
    for (int32 y = 0; y < pixels.Height(); ++y) {
        for (int32 x = 0; x < pixels.Width(); ++x) {
            rgb_color color = unpack_color(pixels.Pixel(x, y));
            rgba.insert(rgba.end(), {color.red, color.green, color.blue, 255});
        }
    }
    return rgba;
}

std::optional<std::vector<uint8>> read_file_bytes(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return std::nullopt;
    std::vector<uint8> bytes;
    uint8 chunk[65536];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    // fread returns zero at the end of the file and on an error alike; ferror tells them apart. An
    // empty file gives an empty vector, which decode_png then refuses.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

} // namespace

std::vector<uint8> encode_png(const PixelBuffer& pixels) {
    if (pixels.Width() <= 0 || pixels.Height() <= 0)
        return {};
    std::vector<uint8> rgba = to_rgba(pixels);
    PngImage image;
    image->width = png_uint_32(pixels.Width());
    image->height = png_uint_32(pixels.Height());
    image->format = PNG_FORMAT_RGBA;

    // Room for the worst case, so that the picture is compressed once.
    std::vector<uint8> encoded(PNG_IMAGE_PNG_SIZE_MAX(*image.Get()));
    // Goes in as the room available and comes back as the bytes written, to which the vector is
    // then cut.
    png_alloc_size_t size = encoded.size();
    if (!png_image_write_to_memory(image.Get(), encoded.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    encoded.resize(size);
    return encoded;
}

status_t write_png(const char* path, const PixelBuffer& pixels) {
    std::vector<uint8> encoded = encode_png(pixels);
    if (encoded.empty())
        return B_BAD_VALUE;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return B_ERROR;
    bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    // fclose writes out what is still buffered, so a full disk may show only here. After a failure
    // the file may be left incomplete.
    bool closed = std::fclose(file) == 0;
    return written && closed ? B_OK : B_ERROR;
}

std::unique_ptr<BBitmap> decode_png(const uint8* data, size_t size, size_t maxPixels) {
    if (data == nullptr || size == 0)
        return nullptr;
    PngImage image;
    if (!png_image_begin_read_from_memory(image.Get(), data, size))
        return nullptr;
    // Only the header has been read so far. With the default limit, 4096 x 4096 pixels just pass
    // and 4097 x 4096 are refused.
    if (size_t(image->width) * size_t(image->height) > maxPixels)
        return nullptr;
    image->format = PNG_FORMAT_RGBA;

    auto bitmap = std::make_unique<BBitmap>(
        BRect(0.0f, 0.0f, float(image->width - 1), float(image->height - 1)), B_RGBA32);
    // The length must match tightly packed rows. The loops in read_png and icon_of rely on this,
    // as they step through the bytes without using BytesPerRow.
    if (!bitmap->IsValid() || size_t(bitmap->BitsLength()) != PNG_IMAGE_SIZE(*image.Get()))
        return nullptr;
    if (!png_image_finish_read(image.Get(), nullptr, bitmap->Bits(), bitmap->BytesPerRow(),
                               nullptr))
        return nullptr;
    return bitmap;
}

std::optional<PixelBuffer> read_png(const char* path) {
    std::optional<std::vector<uint8>> bytes = read_file_bytes(path);
    if (!bytes)
        return std::nullopt;
    std::unique_ptr<BBitmap> bitmap = decode_png(bytes->data(), bytes->size());
    if (!bitmap)
        return std::nullopt;

    BRect bounds = bitmap->Bounds();
    PixelBuffer pixels(bounds.IntegerWidth() + 1, bounds.IntegerHeight() + 1);
    const uint8* source = static_cast<const uint8*>(bitmap->Bits());
    for (int32 y = 0; y < pixels.Height(); ++y) {
        // Alpha is dropped, not blended: a half-transparent pure red becomes full red.
        for (int32 x = 0; x < pixels.Width(); ++x, source += 4)
            pixels.SetPixel(x, y, pack_color(make_color(source[0], source[1], source[2])));
    }
    return pixels;
}

} // namespace platform
