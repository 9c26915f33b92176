// SPDX-License-Identifier: MIT
// The about box from the panel's " ? " button: its frame, look and views on a 1024 x 768
// screen, its picture, and its button, which closes only its own box.

#include "platform/app/AppDefs.h"
#include "platform/interface/Button.h"
#include "platform/translation/TranslationUtils.h"
#include "tests/system/AboutBox.h"

#include <memory>

namespace system_test {
namespace {

using AboutTest = AboutBoxTest;

TEST_F(AboutTest, NearTheCentreWithItsTitleAModalLookAndNoCloseBox) {
    const BMessenger about = OpenAbout();
    BWindow* window = LockWindow(about);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Frame(), BRect(206.5, 235.5, 771.5, 529.5));
    EXPECT_STREQ(window->Title(), kAboutTitle);
    EXPECT_EQ(window->Look(), B_MODAL_WINDOW_LOOK);
    EXPECT_EQ(window->Feel(), B_NORMAL_WINDOW_FEEL);
    EXPECT_EQ(window->Flags(),
              uint32(B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_WILL_ACCEPT_FIRST_CLICK));
    window->Unlock();

    ASSERT_TRUE(TypeKeyTo(about, 'w', B_CONTROL_KEY));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(IsOpen(about));
}

TEST_F(AboutTest, ThePictureViewHoldsTheButton) {
    const BMessenger about = OpenAbout();
    BWindow* window = LockWindow(about);
    ASSERT_NE(window, nullptr);
    BView* view = window->FindView("AboutView");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(window->CountChildren(), 1);
    EXPECT_EQ(window->ChildAt(0), view);
    EXPECT_EQ(view->Frame(), BRect(0, 0, 611, 296));
    EXPECT_TRUE(same_color(view->ViewColor(), kAboutGrey));
    EXPECT_EQ(view->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
    EXPECT_EQ(view->Flags(), uint32(B_WILL_DRAW));

    auto* button = dynamic_cast<BButton*>(window->FindView("AboutButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(view->CountChildren(), 1);
    EXPECT_EQ(view->ChildAt(0), button);
    EXPECT_EQ(button->Frame(), kAboutButtonFrame);
    EXPECT_STREQ(button->Label(), "Thanks for using Moxcel");
    EXPECT_EQ(button->Command(), uint32('1'));
    EXPECT_EQ(button->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
    EXPECT_EQ(button->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE));
    window->Unlock();
}

TEST_F(AboutTest, ShowsThePictureFromItsTopLeftCornerAroundTheButton) {
    const BMessenger about = OpenAbout();
    const std::optional<platform::PixelBuffer> pixels = PixelsOf(about);
    ASSERT_TRUE(pixels.has_value());
    // Only the picture's first 566 columns and 295 rows fit in the window.
    ASSERT_EQ(pixels->Width(), 566);
    ASSERT_EQ(pixels->Height(), 295);

    // A grid line, the paper between them, and a cell of the name's first letter.
    struct Known {
        int x, y;
        rgb_color color;
    };
    const Known known[] = {
        {0, 0, {220, 222, 238, 255}}, {6, 6, {246, 246, 250, 255}}, {90, 30, {115, 120, 184, 255}}};
    for (const Known& k : known) {
        EXPECT_TRUE(same_color(platform::unpack_color(pixels->Pixel(k.x, k.y)), k.color))
            << k.x << ", " << k.y;
    }

    const std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmap("about_bmap"));
    ASSERT_NE(picture, nullptr);
    const auto* bytes = static_cast<const uint8*>(picture->Bits());
    ExpectEverywhereButTheButton(*pixels, [&](int x, int y) {
        const uint8* p = bytes + y * picture->BytesPerRow() + x * 4;
        return rgb_color{p[0], p[1], p[2], 255};
    });
}

TEST_F(AboutTest, EscapeAndEnterDoWhatTheButtonDoes) {
    for (uint32 key : {uint32(B_ESCAPE), uint32(B_ENTER)}) {
        SCOPED_TRACE(::testing::Message() << "key " << key);
        const BMessenger about = OpenAbout();
        ASSERT_TRUE(IsOpen(about));
        // Shown last, the box has the keyboard: the key typed goes to it.
        ASSERT_TRUE(display.TypeKey(key));
        EXPECT_TRUE(WaitUntilGone(about));
    }
    EXPECT_EQ(display.Server().Windows().size(), 2u);
}

TEST_F(AboutTest, EachButtonClosesOnlyItsOwnBox) {
    const BMessenger lower = OpenAbout();
    const BMessenger upper = OpenAbout();
    ASSERT_TRUE(IsOpen(lower));
    ASSERT_TRUE(IsOpen(upper));

    // The newer box lies on top of the older, at the same place.
    display.Click(CentreOfViewIn(upper, "AboutButton"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WaitUntilGone(upper));
    EXPECT_TRUE(IsOpen(lower));

    display.Click(CentreOfViewIn(lower, "AboutButton"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WaitUntilGone(lower));
    EXPECT_EQ(display.Server().Windows().size(), 2u);
}

} // namespace
} // namespace system_test
