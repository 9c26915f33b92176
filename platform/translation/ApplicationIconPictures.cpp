// SPDX-License-Identifier: MIT
#include "platform/translation/ApplicationIconPictures.h"

#include "platform/translation/Png.h"
#include "platform/translation/Resources.h"

namespace platform {

namespace {

constexpr const char* kIconNames[] = {"app_icon_16", "app_icon_32", "app_icon_48"};

WindowIcon icon_of(const BBitmap& bitmap) {
    WindowIcon icon;
    icon.width = bitmap.Bounds().IntegerWidth() + 1;
    icon.height = bitmap.Bounds().IntegerHeight() + 1;
    const auto* bytes = static_cast<const uint8*>(bitmap.Bits());
    icon.pixels.reserve(size_t(icon.width) * size_t(icon.height));
    // Walks the rows as one run; decode_png has checked that the bitmap holds exactly four bytes
    // per pixel, without padding.
    for (int32 i = 0; i < icon.width * icon.height; ++i) {
        const uint8* p = bytes + size_t(i) * 4;
        // Bytes in the order red, green, blue, alpha become one number with alpha on top: 11 22 33
        // ff gives 0xff112233.
        icon.pixels.push_back(uint32(p[3]) << 24 | uint32(p[0]) << 16 | uint32(p[1]) << 8 |
                              uint32(p[2]));
    }
    return icon;
}

} // namespace

std::vector<WindowIcon> decode_application_icons() {
    std::vector<WindowIcon> icons;
    for (const char* name : kIconNames) {
        const Resource* resource = find_resource(name);
        if (resource == nullptr)
            continue;
        if (std::unique_ptr<BBitmap> bitmap = decode_png(resource->data, resource->size))
            icons.push_back(icon_of(*bitmap));
    }
    return icons;
}

} // namespace platform
