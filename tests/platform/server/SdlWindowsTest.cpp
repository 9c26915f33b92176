// SPDX-License-Identifier: MIT
#include "tests/platform/server/SdlTestFixture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = NativeEventKind;

// Under a window manager too, the content stands at the frame and the manager's frame goes
// around it.
TEST_P(SdlServerOnDesktop, WindowsStandAtTheirFramesAndShowWhatWasPresented) {
    EXPECT_EQ(server->ScreenFrame(), (IntRect{0, 0, 1023, 767}));
    IntRect boardFrame{100, 100, 700, 700}, controlsFrame{750, 100, 950, 700};
    NativeWindowSettings controlsSettings = settings(controlsFrame, "Moxcel Controls");
    controlsSettings.resizable = false;
    OpenKept(settings(boardFrame, "Moxcel"));
    OpenKept(controlsSettings);
    NativeWindowId board = openedWindows[0], controls = openedWindows[1];
    ExpectGeometry("Moxcel", boardFrame);
    ExpectGeometry("Moxcel Controls", controlsFrame);

    // Distinct corners show that the content is neither shifted nor cut.
    PixelBuffer boardPixels = filled(boardFrame, 0x00aaaaaa);
    boardPixels.SetPixel(0, 0, 0x00ff0000);
    boardPixels.SetPixel(600, 600, 0x000000ff);
    server->Present(board, boardPixels, boardPixels.Bounds());
    server->Present(controls, filled(controlsFrame, 0x00d8d8d8), {0, 0, 200, 600});
    ASSERT_TRUE(xvfb->WaitForScreenPixel(700, 700, 0x000000ff));
    ASSERT_TRUE(xvfb->WaitForScreenPixel(950, 700, 0x00d8d8d8));
    EXPECT_EQ(xvfb->ScreenPixel(100, 100), 0x00ff0000u);
    EXPECT_EQ(xvfb->ScreenPixel(101, 100), 0x00aaaaaau);
    EXPECT_EQ(xvfb->ScreenPixel(699, 700), 0x00aaaaaau);
    EXPECT_NE(xvfb->ScreenPixel(99, 100), 0x00ff0000u);
    EXPECT_NE(xvfb->ScreenPixel(701, 700), 0x000000ffu);
    EXPECT_EQ(xvfb->ScreenPixel(750, 100), 0x00d8d8d8u);
    EXPECT_NE(xvfb->ScreenPixel(951, 700), 0x00d8d8d8u);

    // A partial present changes that area only.
    server->Present(board, filled(boardFrame, 0x00336699), {10, 20, 19, 29});
    ASSERT_TRUE(xvfb->WaitForScreenPixel(119, 129, 0x00336699));
    EXPECT_EQ(xvfb->ScreenPixel(110, 120), 0x00336699u);
    EXPECT_EQ(xvfb->ScreenPixel(120, 129), 0x00aaaaaau);
    EXPECT_EQ(xvfb->ScreenPixel(119, 130), 0x00aaaaaau);
    SaveScreenshot("two-windows");

    std::string wmClass = run_command("xprop -display " + xvfb->Name() + " -id " +
                                      std::to_string(XWindow("Moxcel")) + " WM_CLASS")
                              .output;
    // Made from the signature kWindowClass.
    EXPECT_NE(wmClass.find("= \"moxcel\", \"Moxcel\"\n"), std::string::npos) << wmClass;
}

TEST_P(SdlServerOnDesktop, BorderlessWindowStandsAtItsExactFrame) {
    IntRect frame{200, 150, 399, 299};
    NativeWindowSettings borderless = settings(frame, "About");
    // Without decoration there is no manager's frame to allow for, so the pixels right beside the
    // window must belong to something else.
    borderless.decorated = false;
    borderless.resizable = false;
    OpenKept(borderless);
    NativeWindowId window = openedWindows[0];
    ExpectGeometry("About", frame);
    server->Present(window, filled(frame, 0x00123456), {0, 0, 199, 149});
    ASSERT_TRUE(xvfb->WaitForScreenPixel(399, 299, 0x00123456));
    EXPECT_EQ(xvfb->ScreenPixel(200, 150), 0x00123456u);
    EXPECT_NE(xvfb->ScreenPixel(199, 150), 0x00123456u);
    EXPECT_NE(xvfb->ScreenPixel(400, 299), 0x00123456u);
}

TEST_P(SdlServerOnDesktop, AFrameSetByTheProgramPutsTheContentThere) {
    // The second frame keeps the size of 300 by 200 and only moves; the third changes the place
    // and the size, to 200 by 100.
    IntRect first{100, 100, 399, 299}, moved{300, 250, 599, 449}, resized{320, 260, 519, 359};
    OpenKept(settings(first, "Moxcel"));
    NativeWindowId window = openedWindows[0];
    ExpectGeometry("Moxcel", first);
    for (IntRect frame : {moved, resized}) {
        server->SetFrame(window, frame);
        // SetFrame() may return before a window manager has applied the change, so the geometry is
        // polled before it is checked.
        ExpectGeometrySoon("Moxcel", frame);
        // Offset() turns the screen frame into window coordinates: {300, 250, 599, 449} becomes
        // {0, 0, 299, 199}, the area of the whole buffer.
        server->Present(window, filled(frame, 0x00abcdef), frame.Offset(-frame.left, -frame.top));
        EXPECT_TRUE(xvfb->WaitForScreenPixel(frame.left, frame.top, 0x00abcdef));
        EXPECT_TRUE(xvfb->WaitForScreenPixel(frame.right, frame.bottom, 0x00abcdef));
    }
}

// For the suite's tests in every file of this program.
INSTANTIATE_TEST_SUITE_P(Desktops, SdlServerOnDesktop,
                         ::testing::Values(Desktop::Bare, Desktop::Openbox), desktop_name);

TEST_F(SdlServerUnderXvfb, WindowsCarryTheIconsSetBeforeTheyOpen) {
    // The shapes, 2 by 1 and 1 by 2, would reveal swapped width and height, and the differing top
    // bytes would reveal pixels whose alpha was dropped or altered.
    const std::vector<WindowIcon> icons = {
        {2, 1, {0xff102030, 0x80405060}},
        {1, 2, {0x00708090, 0xffa0b0c0}},
    };
    // Set once, before either window opens; the second window must carry the icons just as the
    // first does.
    server->SetWindowIcons(icons);
    RecordingSink& firstSink = NewSink();
    RecordingSink& secondSink = NewSink();
    Open(settings({100, 100, 199, 199}, "first"), firstSink);
    Open(settings({300, 100, 399, 199}, "second"), secondSink);
    for (const char* title : {"first", "second"}) {
        SCOPED_TRACE(title);
        const std::vector<WindowIcon> carried = xvfb->WindowIcons(XWindow(title));
        // Fatal, because the loop below indexes carried by the positions of icons. The order has
        // to match too.
        ASSERT_EQ(carried.size(), icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(carried[i].width, icons[i].width);
            EXPECT_EQ(carried[i].height, icons[i].height);
            EXPECT_EQ(carried[i].pixels, icons[i].pixels);
        }
    }
}

TEST_F(SdlServerUnderXvfb, RaisedWindowShowsWhereWindowsOverlap) {
    RecordingSink& backSink = NewSink();
    RecordingSink& frontSink = NewSink();
    // Both frames cover 200 to 299, so 250, 250 shows which window is on top; 150, 150 and 350,
    // 350 each lie in one window only.
    IntRect backFrame{100, 100, 299, 299}, frontFrame{200, 200, 399, 399};
    NativeWindowId back = Open(settings(backFrame, "back"), backSink);
    NativeWindowId front = Open(settings(frontFrame, "front"), frontSink);
    server->Present(back, filled(backFrame, 0x00aa0000), {0, 0, 199, 199});
    server->Present(front, filled(frontFrame, 0x0000aa00), {0, 0, 199, 199});
    ASSERT_TRUE(xvfb->WaitForScreenPixel(250, 250, 0x0000aa00));
    EXPECT_TRUE(xvfb->WaitForScreenPixel(150, 150, 0x00aa0000));

    // The back window's hidden part comes back from what was presented before.
    server->Raise(back);
    EXPECT_TRUE(xvfb->WaitForScreenPixel(250, 250, 0x00aa0000));
    EXPECT_TRUE(xvfb->WaitForScreenPixel(350, 350, 0x0000aa00));
}

TEST_F(SdlServerUnderXvfb, CloseBoxAsksTheWindowToClose) {
    RecordingSink& sink = NewSink();
    Open(settings({100, 100, 700, 700}, "Moxcel"), sink);
    xvfb->SendDeleteWindow(XWindow("Moxcel"));
    ASSERT_TRUE(sink.WaitFor(Kind::CloseRequested));
    // Only asked: the window stays until its owner closes it.
    EXPECT_NE(xvfb->FindWindow("Moxcel"), 0u);
}

TEST_F(SdlServerUnderXvfb, WindowDestroyedFromOutsideIsLostAndTheProcessGoesOn) {
    RecordingSink& lostSink = NewSink();
    RecordingSink& otherSink = NewSink();
    NativeWindowId lost = Open(settings({100, 100, 300, 300}, "doomed"), lostSink);
    // Destroys the X window behind the server's back, without the request that a close box would
    // send.
    Xdotool("windowclose " + std::to_string(XWindow("doomed")));
    ASSERT_TRUE(lostSink.WaitFor(Kind::Lost));
    // What the window kit does next: present once more, then close the window.
    server->Present(lost, filled({100, 100, 300, 300}, 0), {0, 0, 200, 200});
    // The id also stays in the fixture's list, so TearDown() closes it a second time.
    server->CloseWindow(lost);

    IntRect frame{400, 100, 499, 199};
    // Opening and drawing another window shows that the display thread still works after the loss.
    NativeWindowId other = Open(settings(frame, "survivor"), otherSink);
    server->Present(other, filled(frame, 0x00445566), {0, 0, 99, 99});
    EXPECT_TRUE(xvfb->WaitForScreenPixel(450, 150, 0x00445566));
}

TEST_F(SdlServerUnderXvfb, FramesChangedFromOutsideReachTheSinkAndOwnChangesDoNot) {
    RecordingSink& sink = NewSink();
    NativeWindowId window = Open(settings({100, 100, 399, 299}, "Moxcel"), sink);
    unsigned long xWindow = XWindow("Moxcel");
    Xdotool("windowmove " + std::to_string(xWindow) + " 150 120");
    ASSERT_TRUE(sink.WaitUntil([](const RecordingSink::Events& events) {
        for (const NativeEvent& event : events) {
            // A window of 300 by 200 moved to 150, 120 has its last pixel at 449, 319.
            if (event.kind == Kind::FrameChanged && event.frame == IntRect{150, 120, 449, 319})
                return true;
        }
        return false;
    }));
    Xdotool("windowsize " + std::to_string(xWindow) + " 200 100");
    ASSERT_TRUE(sink.WaitUntil([](const RecordingSink::Events& events) {
        // Requires the newest report to hold the final frame, 200 by 100 at the unchanged corner.
        // The empty check must come first, since back() on an empty list is undefined.
        return !events.empty() && events.back().kind == Kind::FrameChanged &&
               events.back().frame == IntRect{150, 120, 349, 219};
    }));

    // From here on, a FrameChanged in the sink would mean that the program's own SetFrame() was
    // reported back to it.
    sink.Clear();
    IntRect own{300, 300, 349, 339};
    server->SetFrame(window, own);
    ExpectGeometry("Moxcel", own);
    server->Present(window, filled(own, 0x00abcdef), {0, 0, 49, 39});
    ASSERT_TRUE(xvfb->WaitForScreenPixel(349, 339, 0x00abcdef));
    // A round trip through the display thread, so any report of the change has been handled.
    server->SetTitle(window, "Moxcel");
    EXPECT_TRUE(sink.Of(Kind::FrameChanged).empty());
}

} // namespace
} // namespace platform
