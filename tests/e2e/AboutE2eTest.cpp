// SPDX-License-Identifier: MIT
// The about box: the picture shown at its frame, centred as for a 1024 x 768 screen, the
// button over it, and the button closes it.

#include "platform/translation/Png.h"
#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/e2e/PanelPicture.h"

namespace e2e {
namespace {

const ScreenPoint kAboutButton = panelMiddle(175, 5, 195, 25);
// (1023 / 2 - 305, 767 / 2 - 148, 1023 / 2 + 260, 767 / 2 + 146) = (206.5, 235.5, 771.5,
// 529.5): half-way edges round up, so 566 x 295 pixels from (207, 236).
const platform::IntRect kAboutFrame = {207, 236, 772, 530};
// Relative to the window's top-left corner, so it has to be offset by the frame before it is used
// on the screen.
const platform::IntRect kThanksButton = {395, 265, 560, 285}; // in the window

using AboutE2eTest = MoxcelE2eTest;

TEST_F(AboutE2eTest, ShowsThePictureAtItsFrameAndClosesWithItsButton) {
    auto picture = platform::read_png(MOXCEL_RESOURCES_DIR "/about_bmap.png");
    ASSERT_TRUE(picture);
    auto pictureShown = [&](const platform::PixelBuffer& s, int x, int y) {
        // Only the three colour bytes are compared; the top byte is masked off on both sides.
        return (s.Pixel(kAboutFrame.left + x, kAboutFrame.top + y) & 0xffffff) ==
               (picture->Pixel(x, y) & 0xffffff);
    };

    Click(kAboutButton);
    ASSERT_NE(WaitForWindow(kAboutTitle), 0u);
    platform::PixelBuffer shot;
    ASSERT_TRUE(WaitForScreen(
        "about",
        [&](const platform::PixelBuffer& s) {
            // Three corners of the 566 x 295 area, at its last column 565 and last row 294, show
            // that the picture is there at the right place and extent before the full comparison
            // starts.
            return pictureShown(s, 0, 0) && pictureShown(s, 565, 0) && pictureShown(s, 0, 294);
        },
        &shot));

    int wrong = 0, underButton = 0;
    for (int y = 0; y < kAboutFrame.Height(); ++y) {
        for (int x = 0; x < kAboutFrame.Width(); ++x) {
            // Differences under the button are counted apart: there they are wanted, as proof that
            // it was drawn, while elsewhere a single one fails the test.
            if (kThanksButton.Contains(x, y))
                underButton += !pictureShown(shot, x, y);
            else
                wrong += !pictureShown(shot, x, y);
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the window that are not the picture's";
    EXPECT_GT(underButton, 0) << "no button drawn over the picture";
    EXPECT_GE(darkPixels(shot, kThanksButton.Offset(kAboutFrame.left, kAboutFrame.top)), 20)
        << "the button has no label";

    platform::IntRect button = kThanksButton.Offset(kAboutFrame.left, kAboutFrame.top);
    // On the screen the button spans 602 to 767 and 501 to 521, so the click lands at (684, 511).
    Click({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    EXPECT_TRUE(WaitUntilClosed(kAboutTitle));
    // The box overlapped the board, so an empty board without differences shows that the uncovered
    // part was painted again.
    EXPECT_EQ(WaitForBoard("closed", {}), "") << "the board is not drawn where the box stood";
}

} // namespace
} // namespace e2e
