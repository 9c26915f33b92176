// SPDX-License-Identifier: MIT
// The pattern chooser: centred on the 1024 x 768 screen with its ten rows, their pictures and
// buttons; choosing 'GOSPER' places the gun and closes it, "Cancel" only closes it.

#include "platform/translation/Png.h"
#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/e2e/PanelPicture.h"

namespace e2e {
namespace {

const ScreenPoint kSpecialButton = panelMiddle(15, 440, 185, 470);
// (1023 / 2 - 150, 767 / 2 - 200) = (361.5, 183.5): half-way edges round up.
constexpr int kChooserLeft = 362;
constexpr int kChooserTop = 184;
constexpr uint32 kOddRowPixel = 0xCECECE;  // 206
constexpr uint32 kEvenRowPixel = 0xE2E2E2; // 226

ScreenPoint inChooser(int x, int y) {
    return {kChooserLeft + x, kChooserTop + y};
}
// The button of row k: "Cancel" for 0, "Choose" for the patterns 1 to 9.
platform::IntRect rowButton(int k) {
    return platform::IntRect{235, 4, 295, 34}.Offset(kChooserLeft, kChooserTop + 40 * k);
}
ScreenPoint rowButtonMiddle(int k) {
    platform::IntRect b = rowButton(k);
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

const Cells kGosper = {
    {24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2}, {35, 2},
    {11, 3}, {15, 3}, {20, 3}, {21, 3}, {34, 3}, {35, 3}, {0, 4},  {1, 4},  {10, 4},
    {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5}, {14, 5}, {16, 5}, {17, 5},
    {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6}, {11, 7}, {15, 7}, {12, 8}, {13, 8},
};

class ChooserE2eTest : public MoxcelE2eTest {
protected:
    // Opens the chooser and waits until its last row is drawn.
    platform::PixelBuffer OpenChooser() {
        Click(kSpecialButton);
        EXPECT_NE(WaitForWindow(kChooserTitle), 0u);
        platform::PixelBuffer shot;
        EXPECT_TRUE(WaitForScreen(
            "chooser",
            [](const platform::PixelBuffer& s) {
                ScreenPoint last = inChooser(5, 380);
                return (s.Pixel(last.x, last.y) & 0xffffff) == kOddRowPixel;
            },
            &shot));
        return shot;
    }
};

TEST_F(ChooserE2eTest, OpensCentredWithItsRowsPicturesAndButtons) {
    const platform::PixelBuffer shot = OpenChooser();
    auto icon1 = platform::read_png(MOXCEL_RESOURCES_DIR "/icon1_bmap.png");
    auto icon2 = platform::read_png(MOXCEL_RESOURCES_DIR "/icon2_bmap.png");
    ASSERT_TRUE(icon1 && icon2);
    auto pixel = [&](ScreenPoint p) { return shot.Pixel(p.x, p.y) & 0xffffff; };

    EXPECT_EQ(pixel(inChooser(0, 0)), kEvenRowPixel) << "the top row starts at the frame";
    EXPECT_EQ(pixel(inChooser(300, 400)), kOddRowPixel) << "the last row ends at the frame";
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const uint32 row = (k % 2 == 1) ? kOddRowPixel : kEvenRowPixel;
        EXPECT_EQ(pixel(inChooser(5, 40 * k + 20)), row);
        EXPECT_EQ(pixel(inChooser(232, 40 * k + 20)), row);
        EXPECT_EQ(frameFaults(shot, rowButton(k), row), "");
        if (k == 0)
            continue;
        // The 33-pixel icon view tiles its 32-pixel picture.
        const platform::PixelBuffer& icon = (k % 2 == 1) ? *icon1 : *icon2;
        int wrong = 0;
        for (int y = 0; y <= 32; ++y) {
            for (int x = 0; x <= 32; ++x) {
                ScreenPoint p = inChooser(10 + x, 40 * k + 4 + y);
                wrong += pixel(p) != (icon.Pixel(x % 32, y % 32) & 0xffffff);
            }
        }
        EXPECT_EQ(wrong, 0) << "icon pixels differ from the picture";
        EXPECT_GE(darkPixels(shot, platform::IntRect{60, 3, 230, 33}.Offset(kChooserLeft,
                                                                            kChooserTop + 40 * k)),
                  20)
            << "no label";
    }
}

TEST_F(ChooserE2eTest, ChoosingGosperPlacesTheGunAndCloses) {
    OpenChooser();
    Click(rowButtonMiddle(8));
    EXPECT_TRUE(WaitUntilClosed(kChooserTitle));
    // Also where the chooser stood: the board is drawn anew there.
    EXPECT_EQ(WaitForBoard("gosper", kGosper), "");
}

TEST_F(ChooserE2eTest, CancelClosesItAndLeavesTheBoard) {
    OpenChooser();
    Click(rowButtonMiddle(0));
    EXPECT_TRUE(WaitUntilClosed(kChooserTitle));
    EXPECT_EQ(WaitForBoard("cancelled", {}), "");
}

} // namespace
} // namespace e2e
