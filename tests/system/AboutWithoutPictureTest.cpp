// SPDX-License-Identifier: MIT
// The about box of a program built without its picture: plain grey, with a working button.
// This program links every resource but "about_bmap".

#include "platform/translation/TranslationUtils.h"
#include "tests/system/AboutBox.h"

namespace system_test {
namespace {

using AboutWithoutPictureTest = AboutBoxTest;

TEST_F(AboutWithoutPictureTest, TheBoxIsPlainGreyAndItsButtonClosesIt) {
    ASSERT_EQ(BTranslationUtils::GetBitmap("about_bmap"), nullptr);
    const BMessenger about = OpenAbout();
    ASSERT_TRUE(IsOpen(about));
    const std::optional<platform::PixelBuffer> pixels = PixelsOf(about);
    ASSERT_TRUE(pixels.has_value());
    ExpectEverywhereButTheButton(*pixels, [](int, int) { return kAboutGrey; });

    display.Click(CentreOfViewIn(about, "AboutButton"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WaitUntilGone(about));
}

} // namespace
} // namespace system_test
