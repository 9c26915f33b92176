// SPDX-License-Identifier: MIT
// The chooser's row icons, pixel by pixel: grid lines every 5 pixels from 3 to 28 both ways;
// 4-pixel squares from 9, 14 and 19 both ways, with the one at (14, 14) left out; background
// everywhere else.

#include "platform/translation/TranslationUtils.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace {

using testing_files::BitmapHeight;
using testing_files::BitmapPixel;
using testing_files::BitmapWidth;

constexpr rgb_color kGridLine = {176, 176, 176, 255};
constexpr rgb_color kRing = {115, 120, 184, 255};
constexpr int32 kLines[] = {3, 8, 13, 18, 23, 28};
constexpr int32 kSquareStarts[] = {9, 14, 19};

bool OnLine(int32 at) {
    return std::find(std::begin(kLines), std::end(kLines), at) != std::end(kLines);
}

// The start of the ring square that holds `at` on one axis, or -1.
int32 RingSquareStart(int32 at) {
    for (int32 start : kSquareStarts) {
        if (at >= start && at < start + 4)
            return start;
    }
    return -1;
}

rgb_color ExpectedPixel(int32 x, int32 y, rgb_color background) {
    if (OnLine(x) || OnLine(y))
        return kGridLine;
    // (10, 15) falls in the square at (9, 14) and is ring; (15, 15) falls in the middle square and
    // stays background, as does a point with -1 on either axis.
    int32 left = RingSquareStart(x), top = RingSquareStart(y);
    if (left >= 0 && top >= 0 && !(left == 14 && top == 14))
        return kRing;
    return background;
}

struct Icon {
    const char* name;
    rgb_color background;
};

// GoogleTest calls this to show the parameter, so a failure names the icon.
void PrintTo(const Icon& icon, std::ostream* out) {
    *out << icon.name;
}

class ChooserIcon : public testing::TestWithParam<Icon> {};

TEST_P(ChooserIcon, MatchesItsDescriptionPixelForPixel) {
    std::unique_ptr<BBitmap> icon(BTranslationUtils::GetBitmap(GetParam().name));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(BitmapWidth(*icon), 32);
    ASSERT_EQ(BitmapHeight(*icon), 32);
    int32 ringPixels = 0;
    for (int32 y = 0; y < 32; ++y) {
        for (int32 x = 0; x < 32; ++x) {
            rgb_color expected = ExpectedPixel(x, y, GetParam().background);
            // Counted from the expected colours, not from the icon, so the total below checks
            // ExpectedPixel itself: 3 by 3 squares less the middle one, 8 times 16, is 128.
            ringPixels += expected == kRing;
            ASSERT_EQ(BitmapPixel(*icon, x, y), expected) << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(ringPixels, 8 * 16) << "the rules themselves: eight squares of 4 x 4";
}

INSTANTIATE_TEST_SUITE_P(Rows, ChooserIcon,
                         testing::Values(Icon{"icon1_bmap", {206, 206, 206, 255}},
                                         Icon{"icon2_bmap", {226, 226, 226, 255}}),
                         [](const testing::TestParamInfo<Icon>& param) {
                             // This becomes the last part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return param.param.name;
                         });

} // namespace
