// SPDX-License-Identifier: MIT
// On a desktop as people have it, with openbox and without a window manager: the content at its
// frame, drags that begin the moment the pointer arrives from the other window, the first drag
// of a slider's thumb, quick drags that keep their pressed cell, and the windows' class and
// icons.

#include "platform/translation/Png.h"
#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"

namespace e2e {
namespace {

const ScreenPoint kKillAll = panelMiddle(15, 520, 185, 550);

TEST_P(MoxcelOnDesktopTest, TheContentStandsAtItsFrame) {
    ExpectWindowsAtTheirFrames();
    // The board view's first pixels are its grid lines and background; the panel's first is
    // the panel's.
    const platform::PixelBuffer shot = Shot("content");
    EXPECT_EQ(shot.Pixel(kBoardLeft, kBoardTop) & 0xffffff, kGridPixel);
    EXPECT_EQ(shot.Pixel(kBoardLeft + 1, kBoardTop + 1) & 0xffffff, kBackgroundPixel);
    EXPECT_EQ(shot.Pixel(750, 100) & 0xffffff, kPanelPixel);
}

TEST_P(MoxcelOnDesktopTest, DragsBegunAsThePointerArrivesDrawTheirWholePath) {
    for (int row : {8, 14, 20}) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        // From the controls window straight into the board, pressing on arrival.
        Click(kKillAll);
        ASSERT_EQ(WaitForBoard("cleared-" + std::to_string(row), {}), "");
        std::vector<ScreenPoint> path;
        Cells line;
        for (int x = 6; x < 26; ++x) {
            path.push_back(onCell({x, row}));
            line.insert({x, row});
        }
        ASSERT_TRUE(drag(path, 1, kPressOnArrival));
        EXPECT_EQ(WaitForBoard("row-" + std::to_string(row), line), "");
    }
}

TEST_P(MoxcelOnDesktopTest, TheZoomSliderFollowsItsFirstDrag) {
    // A click in the board first (the secondary button on an empty cell changes nothing), so
    // the press on the thumb comes from the other window.
    Click(onCell({30, 30}), 3);
    ASSERT_TRUE(press(zoomBarAt(15)));
    ASSERT_TRUE(moveThrough({zoomBarAt(18), zoomBarAt(22), zoomBarAt(25)}));
    // Still held: the board already shows the new zoom.
    const std::string held = WaitForBoard("zoom-25-held", {}, {25, true});
    ASSERT_TRUE(release());
    EXPECT_EQ(held, "");
    EXPECT_EQ(WaitForBoard("zoom-25-released", {}, {25, true}), "");
}

// The press at the row's left end moves away at once, two cells on, and back to the middle:
// the pressed cell, kept, completes a blinker; lost, two lone cells are left.
TEST_P(MoxcelOnDesktopTest, AQuickDragKeepsItsPressedCell) {
    const Cells lying = {{10, 10}, {11, 10}, {12, 10}};
    const Cells upright = {{11, 9}, {11, 10}, {11, 11}};
    const std::vector<ScreenPoint> path = {onCell({10, 10}), onCell({12, 10}), onCell({11, 10})};

    ASSERT_TRUE(drag(path, 1, kQuickDrag));
    ASSERT_EQ(WaitForBoard("stopped", lying), "");

    // Running: the drag holds off the generations until it ends, and the blinker then turns.
    Click(kKillAll);
    ASSERT_EQ(WaitForBoard("cleared", {}), "");
    Click(kStartButton);
    ASSERT_TRUE(drag(path, 1, kQuickDrag));
    bool sawLying = false, sawUpright = false;
    platform::PixelBuffer shot;
    WaitForScreen(
        "running",
        [&](const platform::PixelBuffer& s) {
            const Cells shown = cellsShown(s, {});
            sawLying |= shown == lying;
            sawUpright |= shown == upright;
            return sawLying && sawUpright;
        },
        &shot);
    Click(kStartButton);
    EXPECT_TRUE(sawLying && sawUpright) << "the board shows " << describe(cellsShown(shot, {}));
}

TEST_P(MoxcelOnDesktopTest, TheBoardWindowTakesTheKeysAndTheWheel) {
    const Cells lying = {{10, 10}, {11, 10}, {12, 10}};
    const Cells upright = {{11, 9}, {11, 10}, {11, 11}};
    ClickCells(lying);
    ASSERT_EQ(WaitForBoard("blinker", lying), "");
    // The clicks gave the board window the keyboard; the keys go where the focus is.
    ASSERT_TRUE(typeKeys("space"));
    ASSERT_EQ(WaitForBoard("stepped", upright), "");
    ASSERT_TRUE(typeKeys("plus"));
    ASSERT_EQ(WaitForBoard("zoom-16", upright, {16, true}), "");
    ASSERT_TRUE(typeKeys("minus"));
    ASSERT_EQ(WaitForBoard("zoom-15", upright), "");
    // A notch scrolls three small steps of 16 pixels: the blinker's middle cell, its board
    // pixels 151 to 164 down, shows 48 pixels higher.
    ASSERT_TRUE(test_support::run_command("xdotool click 5").status == 0);
    const ScreenPoint middle = onCell({11, 10});
    EXPECT_TRUE(WaitForScreen("wheel", [&](const platform::PixelBuffer& s) {
        return (s.Pixel(middle.x, middle.y - 48) & 0xffffff) == kCellPixel &&
               (s.Pixel(middle.x, middle.y) & 0xffffff) == kBackgroundPixel;
    })) << "the board did not scroll 48 pixels";
    ASSERT_TRUE(typeKeys("Home"));
    ASSERT_EQ(WaitForBoard("home", upright), "");

    ASSERT_TRUE(typeKeys("Return"));
    bool sawLying = false, sawUpright = false;
    WaitForScreen("running", [&](const platform::PixelBuffer& s) {
        const Cells shown = cellsShown(s, {});
        sawLying |= shown == lying;
        sawUpright |= shown == upright;
        return sawLying && sawUpright;
    });
    ASSERT_TRUE(typeKeys("Return"));
    EXPECT_TRUE(sawLying && sawUpright) << "Return did not start the simulation";
}

TEST_P(MoxcelOnDesktopTest, ANewDialogTakesTheKeyboard) {
    Click(panelMiddle(15, 440, 185, 470));
    ASSERT_NE(WaitForWindow(kChooserTitle), 0u);
    ASSERT_TRUE(typeKeys("Escape"));
    EXPECT_TRUE(WaitUntilClosed(kChooserTitle));
    for (const char* key : {"Return", "Escape"}) {
        SCOPED_TRACE(key);
        Click(panelMiddle(175, 5, 195, 25));
        ASSERT_NE(WaitForWindow(kAboutTitle), 0u);
        ASSERT_TRUE(typeKeys(key));
        EXPECT_TRUE(WaitUntilClosed(kAboutTitle));
    }
}

TEST_P(MoxcelOnDesktopTest, BothWindowsCarryTheApplicationsClassAndIcons) {
    const char* pictures[] = {MOXCEL_RESOURCES_DIR "/app_icon_16.png",
                              MOXCEL_RESOURCES_DIR "/app_icon_32.png",
                              MOXCEL_RESOURCES_DIR "/app_icon_48.png"};
    for (const char* title : {kBoardTitle, kControlsTitle}) {
        SCOPED_TRACE(title);
        const unsigned long window = xvfb->FindWindow(title);
        ASSERT_NE(window, 0u);
        // As a user of the desktop's tools sees it: the class the desktop entry names.
        const std::string named =
            test_support::run_command("xprop -id " + std::to_string(window) + " WM_CLASS").output;
        EXPECT_EQ(named, "WM_CLASS(STRING) = \"moxcel\", \"Moxcel\"\n");
        const std::string shown =
            test_support::run_command("xprop -id " + std::to_string(window) + " _NET_WM_ICON")
                .output;
        EXPECT_NE(shown.find("Icon (16 x 16)"), std::string::npos) << shown.substr(0, 200);
        EXPECT_NE(shown.find("Icon (32 x 32)"), std::string::npos) << shown.substr(0, 200);
        EXPECT_NE(shown.find("Icon (48 x 48)"), std::string::npos) << shown.substr(0, 200);

        const std::vector<platform::WindowIcon> icons = xvfb->WindowIcons(window);
        ASSERT_EQ(icons.size(), 3u);
        for (size_t i = 0; i < icons.size(); ++i) {
            const std::optional<platform::PixelBuffer> picture = platform::read_png(pictures[i]);
            ASSERT_TRUE(picture) << pictures[i];
            ASSERT_EQ(icons[i].width, picture->Width());
            ASSERT_EQ(icons[i].height, picture->Height());
            for (int y = 0; y < picture->Height(); ++y) {
                for (int x = 0; x < picture->Width(); ++x) {
                    const uint32 expected = 0xff000000 | (picture->Pixel(x, y) & 0xffffff);
                    ASSERT_EQ(icons[i].pixels[size_t(y * icons[i].width + x)], expected)
                        << pictures[i] << " at " << x << ", " << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, MoxcelOnDesktopTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
