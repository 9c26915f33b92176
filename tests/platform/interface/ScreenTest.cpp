// SPDX-License-Identifier: MIT
#include "platform/interface/Screen.h"

#include "platform/testing/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, ItsFrameIsTheDisplayServersScreen) {
    EXPECT_FALSE(BScreen().IsValid()) << "a screen before the display server runs";
    // Created after the first check, which needs no server running. Frames are inclusive, so 1024
    // pixels end at 1023.
    platform::testing::HeadlessDisplay display(1024, 768);
    BScreen screen(B_MAIN_SCREEN_ID);
    ASSERT_TRUE(screen.IsValid());
    EXPECT_EQ(screen.Frame(), BRect(0, 0, 1023, 767));
    display.Server().SetScreenFrame({0, 0, 799, 599});
    EXPECT_EQ(BScreen().Frame(), BRect(0, 0, 799, 599));
    EXPECT_FALSE(BScreen(screen_id{1}).IsValid());
}

TEST(UiColorTest, ThePanelIsAQuietGrey) {
    EXPECT_EQ(ui_color(B_PANEL_BACKGROUND_COLOR), make_color(216, 216, 216));
}

} // namespace
