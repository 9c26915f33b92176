// SPDX-License-Identifier: MIT
#include "platform/interface/Bitmap.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    const char* what;
    BRect bounds;
    int32 width; // 0: the bitmap is invalid
    int32 height;
};

// GoogleTest finds this overload by the argument's type and shows the case's name when it prints
// the parameter.
void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << size.what;
}

class BitmapSize : public testing::TestWithParam<SizeCase> {};

TEST_P(BitmapSize, TakesItsSizeFromBoundsWithBothEdgesIncluded) {
    const SizeCase& size = GetParam();
    BBitmap bitmap(size.bounds, B_RGBA32);
    if (size.width == 0) {
        EXPECT_FALSE(bitmap.IsValid());
        EXPECT_EQ(bitmap.Bits(), nullptr);
        EXPECT_EQ(bitmap.BitsLength(), 0);
        EXPECT_FALSE(bitmap.Bounds().IsValid());
        return;
    }
    ASSERT_TRUE(bitmap.IsValid());
    // The bitmap keeps the size but not the position: bounds of (10, 20, 41, 51) give 41 - 10 + 1
    // = 32 pixels a side and come back as (0, 0, 31, 31).
    EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, float(size.width - 1), float(size.height - 1)));
    EXPECT_EQ(bitmap.BytesPerRow(), size.width * 4);
    EXPECT_EQ(bitmap.BitsLength(), size.width * size.height * 4);
    EXPECT_EQ(bitmap.ColorSpace(), B_RGBA32);
}

// The side cases straddle the limit: a right edge of 16383 makes 16384 pixels and is accepted,
// while 16384 makes one more and is refused. The names become part of the test names, so they must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BitmapSize,
    testing::Values(SizeCase{"icon", BRect(0, 0, 31, 31), 32, 32},
                    SizeCase{"single_pixel", BRect(0, 0, 0, 0), 1, 1},
                    SizeCase{"away_from_origin", BRect(10, 20, 41, 51), 32, 32},
                    SizeCase{"about_picture", BRect(0, 0, 610, 295), 611, 296},
                    SizeCase{"largest_side", BRect(0, 0, 16383, 0), 16384, 1},
                    SizeCase{"side_too_large", BRect(0, 0, 16384, 0), 0, 0},
                    SizeCase{"huge_edge", BRect(0, 0, 1e30f, 1e30f), 0, 0},
                    SizeCase{"not_a_number", BRect(0, 0, std::nanf(""), 3), 0, 0},
                    SizeCase{"default_invalid_rect", BRect(), 0, 0},
                    SizeCase{"inverted", BRect(5, 5, 4, 9), 0, 0}),
    [](const testing::TestParamInfo<SizeCase>& param) { return param.param.what; });

TEST(Bitmap, RefusesColourSpacesOtherThanRgba32) {
    for (color_space space : {B_RGB32, B_NO_COLOR_SPACE}) {
        BBitmap bitmap(BRect(0, 0, 7, 7), space);
        EXPECT_FALSE(bitmap.IsValid()) << "colour space " << space;
        // A refused bitmap does not echo the colour space it was asked for.
        EXPECT_EQ(bitmap.ColorSpace(), B_NO_COLOR_SPACE);
    }
}

TEST(Bitmap, StartsWithEveryByteZero) {
    BBitmap bitmap(BRect(0, 0, 9, 4), B_RGBA32);
    ASSERT_TRUE(bitmap.IsValid());
    const uint8* bits = static_cast<const uint8*>(bitmap.Bits());
    // Covers 10 * 5 pixels of 4 bytes, 200 in all.
    for (int32 i = 0; i < bitmap.BitsLength(); ++i)
        ASSERT_EQ(bits[i], 0) << "byte " << i;
}

} // namespace
