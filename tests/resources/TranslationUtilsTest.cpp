// SPDX-License-Identifier: MIT
#include "platform/translation/TranslationUtils.h"

#include "platform/translation/ApplicationIconPictures.h"
#include "platform/translation/Resources.h"
#include "tests/support/TestFiles.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using testing_files::BitmapHeight;
using testing_files::BitmapPixel;
using testing_files::BitmapWidth;

struct Picture {
    const char* name;
    int32 id;
    int32 width;
    int32 height;
};

constexpr Picture kPictures[] = {
    {"about_bmap", 666, 611, 296}, {"icon1_bmap", 667, 32, 32},  {"icon2_bmap", 668, 32, 32},
    {"app_icon_32", 669, 32, 32},  {"app_icon_16", 670, 16, 16}, {"app_icon_48", 671, 48, 48},
};

TEST(GetBitmap, EveryPictureDecodesToItsSizeFullyOpaque) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const platform::Resource* resource = platform::find_resource(picture.name);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->type, platform::four_char_code("bits"));
        EXPECT_EQ(resource->id, picture.id);
        // Stored as an 8-bit PNG with alpha: bit depth and colour type in the header.
        ASSERT_GT(resource->size, 26u);
        // The signature, the chunk's length and type, and the width and height take 8 bytes each,
        // which puts the bit depth at 24 and the colour type at 25.
        EXPECT_EQ(resource->data[24], 8);
        EXPECT_EQ(resource->data[25], 6);

        std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(picture.name));
        ASSERT_NE(bitmap, nullptr);
        ASSERT_TRUE(bitmap->IsValid());
        EXPECT_EQ(bitmap->ColorSpace(), B_RGBA32);
        ASSERT_EQ(BitmapWidth(*bitmap), picture.width);
        ASSERT_EQ(BitmapHeight(*bitmap), picture.height);
        for (int32 y = 0; y < picture.height; ++y) {
            for (int32 x = 0; x < picture.width; ++x)
                ASSERT_EQ(BitmapPixel(*bitmap, x, y).alpha, 255) << "at " << x << ", " << y;
        }
    }
}

// The display server gets the application's icons as plain 0xAARRGGBB pixels, smallest first.
TEST(ApplicationIcons, DecodeToTheirPicturesPixels) {
    const std::vector<platform::WindowIcon> icons = platform::decode_application_icons();
    ASSERT_EQ(icons.size(), 3u);
    const char* names[] = {"app_icon_16", "app_icon_32", "app_icon_48"};
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(names[i]));
        ASSERT_NE(bitmap, nullptr);
        const platform::WindowIcon& icon = icons[i];
        ASSERT_EQ(icon.width, BitmapWidth(*bitmap));
        ASSERT_EQ(icon.height, BitmapHeight(*bitmap));
        ASSERT_EQ(icon.pixels.size(), size_t(icon.width * icon.height));
        for (int32 y = 0; y < icon.height; ++y) {
            for (int32 x = 0; x < icon.width; ++x) {
                const rgb_color c = BitmapPixel(*bitmap, x, y);
                const uint32 expected = uint32(c.alpha) << 24 | uint32(c.red) << 16 |
                                        uint32(c.green) << 8 | uint32(c.blue);
                ASSERT_EQ(icon.pixels[size_t(y * icon.width + x)], expected)
                    << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(icons[0].width, 16);
    EXPECT_EQ(icons[1].width, 32);
}

TEST(GetBitmap, EachCallGivesABitmapOfItsOwn) {
    std::unique_ptr<BBitmap> first(BTranslationUtils::GetBitmap("icon1_bmap"));
    std::unique_ptr<BBitmap> second(BTranslationUtils::GetBitmap("icon1_bmap"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both bitmaps are still alive, so equal addresses could only mean shared pixels.
    EXPECT_NE(first->Bits(), second->Bits());
}

TEST(GetBitmap, UnknownNamesGiveNull) {
    // Only the exact name counts: a prefix, another case or an added extension finds nothing.
    for (const char* name : {"", "about", "ABOUT_BMAP", "about_bmap.png", "icon3_bmap"})
        EXPECT_EQ(BTranslationUtils::GetBitmap(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(BTranslationUtils::GetBitmap(nullptr), nullptr);
}

// The area under the about box's button stays plain, so the button reads clearly.
TEST(GetBitmap, AboutPictureIsPlainUnderTheButton) {
    std::unique_ptr<BBitmap> about(BTranslationUtils::GetBitmap("about_bmap"));
    ASSERT_NE(about, nullptr);
    // The area's top left corner sets the colour that the whole area, 166 by 21 pixels, must
    // share.
    rgb_color paper = BitmapPixel(*about, 395, 265);
    for (int32 y = 265; y <= 285; ++y) {
        for (int32 x = 395; x <= 560; ++x)
            ASSERT_EQ(BitmapPixel(*about, x, y), paper) << "at " << x << ", " << y;
    }
}

TEST(GetBitmap, BadDataGivesNull) {
    const platform::Resource* about = platform::find_resource("about_bmap");
    ASSERT_NE(about, nullptr);
    // The full 8-byte signature and a chunk length of 13, but the data ends two letters into the
    // chunk's type.
    const uint8 garbage[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H'};
    // The last two entries borrow the real picture's bytes; the final one has a valid pointer but
    // size 0, so the size has to be honoured.
    const platform::Resource bad[] = {
        {platform::four_char_code("bits"), 900, "garbage", garbage, sizeof garbage},
        {platform::four_char_code("bits"), 901, "half_about", about->data, about->size / 2},
        {platform::four_char_code("bits"), 902, "nothing", about->data, 0},
    };
    platform::ResourceTable table(bad);
    for (const platform::Resource& resource : bad)
        EXPECT_EQ(BTranslationUtils::GetBitmap(resource.name), nullptr) << resource.name;
}

} // namespace
