// SPDX-License-Identifier: MIT
#include "platform/server/headless/HeadlessServer.h"
#include "tests/platform/server/RecordingSink.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = NativeEventKind;

NativeWindowSettings settings(IntRect frame, std::string title) {
    NativeWindowSettings result;
    result.frame = frame;
    result.title = std::move(title);
    result.windowClass = "application/x-vnd.Moxcel";
    return result;
}

TEST(HeadlessStart, StartsOnceAndKeepsTheSameServer) {
    DisplayServer::UseHeadless();
    // Filled beforehand, so that finding it empty proves a successful Start clears it.
    std::string reason = "untouched";
    ASSERT_EQ(DisplayServer::Start(&reason), B_OK);
    EXPECT_TRUE(reason.empty());
    DisplayServer* server = DisplayServer::Get();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(HeadlessServer::Get(), server);
    // Starting again must succeed, also with no place for a reason, and must not replace the
    // server, or pointers already taken from Get() would no longer be the current one.
    EXPECT_EQ(DisplayServer::Start(nullptr), B_OK);
    EXPECT_EQ(DisplayServer::Get(), server);
    EXPECT_EQ(server->ScreenFrame(), (IntRect{0, 0, 1023, 767}));
}

class HeadlessWindows : public ::testing::Test {
protected:
    HeadlessServer server;
    RecordingSink boardSink, controlsSink;
};

// The scale is 1 for every test that does not ask for another, whatever the environment says,
// and changes only while no window is open: the windows take it as they open.
TEST_F(HeadlessWindows, ScaleIsSetByTheTestAloneAndOnlyWithNoWindowOpen) {
    setenv("MOXCEL_SCALE", "3", 1);
    HeadlessServer fresh;
    unsetenv("MOXCEL_SCALE");
    EXPECT_EQ(fresh.Scale(), 1);
    EXPECT_FALSE(server.SetScale(0));
    EXPECT_FALSE(server.SetScale(5));
    EXPECT_EQ(server.Scale(), 1);
    EXPECT_TRUE(server.SetScale(2));
    EXPECT_EQ(server.Scale(), 2);
    NativeWindowId board =
        server.OpenWindow(settings({200, 200, 1401, 1401}, "Moxcel"), &boardSink);
    ASSERT_GT(board, 0);
    EXPECT_FALSE(server.SetScale(1));
    EXPECT_EQ(server.Scale(), 2);
    server.CloseWindow(board);
    EXPECT_TRUE(server.SetScale(1));
    EXPECT_EQ(server.Scale(), 1);
}

TEST_F(HeadlessWindows, ListsFramesTitlesAndStackingOrder) {
    NativeWindowSettings boardSettings = settings({100, 100, 700, 700}, "Moxcel");
    NativeWindowSettings controlsSettings = settings({750, 100, 950, 700}, "Moxcel Controls");
    controlsSettings.resizable = false;
    NativeWindowId board = server.OpenWindow(boardSettings, &boardSink);
    NativeWindowId controls = server.OpenWindow(controlsSettings, &controlsSink);
    ASSERT_GT(board, 0);
    ASSERT_GT(controls, 0);
    ASSERT_NE(board, controls);

    // The list runs from the back to the front, so the window opened last stands last.
    auto windows = server.Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].id, board);
    EXPECT_EQ(windows[0].title, "Moxcel");
    EXPECT_EQ(windows[0].frame, (IntRect{100, 100, 700, 700}));
    EXPECT_EQ(windows[1].id, controls);
    EXPECT_EQ(windows[1].title, "Moxcel Controls");
    EXPECT_FALSE(windows[1].settings.resizable);
    EXPECT_EQ(windows[1].settings.windowClass, "application/x-vnd.Moxcel");

    auto pixels = server.WindowPixels(board);
    ASSERT_TRUE(pixels);
    // 700 - 100 + 1 = 601, as both edges belong to the window.
    EXPECT_EQ(pixels->Width(), 601);
    EXPECT_EQ(pixels->Height(), 601);

    // Raising moves the board from index 0 to the end of the list; its id stays the same.
    server.Raise(board);
    windows = server.Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].id, controls);
    EXPECT_EQ(windows[1].id, board);

    server.SetTitle(controls, "Renamed");
    server.SetFrame(controls, {10, 20, 109, 69});
    windows = server.Windows();
    // Neither call restacks, so the controls are still at index 0. Their new size is 109 - 10 + 1
    // = 100 by 69 - 20 + 1 = 50, and the pixel buffer has to follow it.
    EXPECT_EQ(windows[0].title, "Renamed");
    EXPECT_EQ(windows[0].frame, (IntRect{10, 20, 109, 69}));
    EXPECT_EQ(server.WindowPixels(controls)->Width(), 100);
    EXPECT_EQ(server.WindowPixels(controls)->Height(), 50);
    // The program's own changes are not news to its sink.
    EXPECT_TRUE(controlsSink.Of(Kind::FrameChanged).empty());

    server.CloseWindow(controls);
    windows = server.Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].id, board);
    EXPECT_FALSE(server.WindowPixels(controls));
}

TEST_F(HeadlessWindows, RefusesAnEmptyFrameOrNoSink) {
    // The right edge is one less than the left, which makes the width 9 - 10 + 1 = 0; with equal
    // edges the window would still be one pixel wide. A refusal is a negative id, and no window
    // may be left behind by it.
    EXPECT_LT(server.OpenWindow(settings({10, 10, 9, 20}, "empty"), &boardSink), 0);
    EXPECT_LT(server.OpenWindow(settings({10, 10, 20, 20}, "no sink"), nullptr), 0);
    EXPECT_TRUE(server.Windows().empty());
}

TEST_F(HeadlessWindows, CloseBoxReachesTheSinkAndLeavesTheWindowOpen) {
    NativeWindowId board = server.OpenWindow(settings({100, 100, 700, 700}, "Moxcel"), &boardSink);
    // The request only produces an event; closing is left to the program, so the window must still
    // be listed.
    EXPECT_TRUE(server.RequestClose(board));
    EXPECT_EQ(boardSink.Of(Kind::CloseRequested).size(), 1u);
    EXPECT_EQ(server.Windows().size(), 1u);
    EXPECT_FALSE(server.RequestClose(board + 100));
}

TEST_F(HeadlessWindows, UserResizeReportsTheNewFrameAndKeepsPresentedPixels) {
    NativeWindowId board = server.OpenWindow(settings({100, 100, 109, 109}, "Moxcel"), &boardSink);
    server.Present(board, PixelBuffer(10, 10, 0x00112233), {0, 0, 9, 9});

    // The new frame moves the window and makes it 15 by 5 instead of 10 by 10, so a single change
    // covers columns gained and rows lost.
    ASSERT_TRUE(server.ChangeFrameAsUser(board, {120, 90, 134, 94}));
    auto changes = boardSink.Of(Kind::FrameChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].frame, (IntRect{120, 90, 134, 94}));
    EXPECT_EQ(server.Windows()[0].frame, (IntRect{120, 90, 134, 94}));

    auto pixels = server.WindowPixels(board);
    ASSERT_EQ(pixels->Width(), 15);
    ASSERT_EQ(pixels->Height(), 5);
    // Column 9 is the last of the old ones and keeps its presented colour; column 10 is the first
    // gained one and stays unpresented until the program draws again.
    EXPECT_EQ(pixels->Pixel(9, 4), 0x00112233u);
    EXPECT_EQ(pixels->Pixel(10, 4), HeadlessServer::B_UNPRESENTED_PIXEL);

    // The same frame again is no change.
    ASSERT_TRUE(server.ChangeFrameAsUser(board, {120, 90, 134, 94}));
    // Such a call still returns true, but the count stays at the one event from the real change.
    EXPECT_EQ(boardSink.Of(Kind::FrameChanged).size(), 1u);
}

TEST_F(HeadlessWindows, DestructionFromOutsideLosesTheWindow) {
    NativeWindowId board = server.OpenWindow(settings({100, 100, 700, 700}, "Moxcel"), &boardSink);
    ASSERT_TRUE(server.DestroyFromOutside(board));
    EXPECT_EQ(boardSink.Of(Kind::Lost).size(), 1u);
    EXPECT_TRUE(server.Windows().empty());

    // Removes the Lost event, so that anything found after the click must have come from the
    // click.
    boardSink.Clear();
    server.InjectMouseDown({200, 200});
    server.InjectMouseUp({200, 200});
    EXPECT_TRUE(boardSink.All().empty());
    // The window kit still closes its window afterwards; that is harmless.
    server.CloseWindow(board);
    EXPECT_FALSE(server.DestroyFromOutside(board));
}

TEST_F(HeadlessWindows, PresentCopiesOnlyTheGivenArea) {
    NativeWindowId board = server.OpenWindow(settings({0, 0, 7, 5}, "Moxcel"), &boardSink);
    // The area is in the window's own coordinates and inclusive: 3 by 3 pixels out of a buffer
    // that is as large as the window.
    server.Present(board, PixelBuffer(8, 6, 0x00aa0000), {2, 1, 4, 3});
    // An area running past the window is clipped to it.
    server.Present(board, PixelBuffer(8, 6, 0x0000bb00), {6, 4, 20, 20});

    auto pixels = server.WindowPixels(board);
    ASSERT_TRUE(pixels);
    for (int32 y = 0; y < 6; ++y) {
        for (int32 x = 0; x < 8; ++x) {
            // Pixels outside both areas must still be unpresented, although the buffers passed in
            // had a colour for them. The second area, clipped to the 8 by 6 window, leaves only
            // the four pixels from 6, 4 to 7, 5.
            uint32 expected = HeadlessServer::B_UNPRESENTED_PIXEL;
            if (IntRect{2, 1, 4, 3}.Contains(x, y))
                expected = 0x00aa0000;
            else if (IntRect{6, 4, 7, 5}.Contains(x, y))
                expected = 0x0000bb00;
            EXPECT_EQ(pixels->Pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(HeadlessWindows, ScreenComposesWindowsInStackingOrder) {
    server.SetScreenFrame({0, 0, 39, 29});
    // The back window starts three columns left of the screen and the front one runs past its
    // right edge at 39, so both need clipping. They overlap in x 8 to 11 and y 10 to 13.
    IntRect backFrame{-3, 2, 11, 13}, frontFrame{8, 10, 45, 21};
    NativeWindowId back = server.OpenWindow(settings(backFrame, "back"), &boardSink);
    NativeWindowId front = server.OpenWindow(settings(frontFrame, "front"), &controlsSink);

    // The back window's pixels differ from column to column, so an offset would show.
    PixelBuffer backPixels(backFrame.Width(), backFrame.Height());
    for (int32 y = 0; y < backPixels.Height(); ++y) {
        for (int32 x = 0; x < backPixels.Width(); ++x)
            backPixels.SetPixel(x, y, uint32(x << 8 | y));
    }
    server.Present(back, backPixels, backPixels.Bounds());
    server.Present(front, PixelBuffer(frontFrame.Width(), frontFrame.Height(), 0x00ff00ff),
                   {0, 0, frontFrame.Width() - 1, frontFrame.Height() - 1});

    PixelBuffer screen = server.ScreenPixels();
    ASSERT_EQ(screen.Width(), 40);
    ASSERT_EQ(screen.Height(), 30);
    for (int32 y = 0; y < 30; ++y) {
        for (int32 x = 0; x < 40; ++x) {
            uint32 expected = HeadlessServer::B_SCREEN_BACKGROUND;
            // The front window is asked first because it covers the back one. For the back window,
            // screen column 0 has to show window column 0 + 3 = 3, since its left edge is at -3.
            if (frontFrame.Contains(x, y))
                expected = 0x00ff00ff;
            else if (backFrame.Contains(x, y))
                expected = uint32((x - backFrame.left) << 8 | (y - backFrame.top));
            ASSERT_EQ(screen.Pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }

    server.Raise(back);
    // The point 10, 12 lies in the overlap and was the front window's colour before; now it shows
    // column 13, row 10 of the back window.
    EXPECT_EQ(server.ScreenPixels().Pixel(10, 12), uint32((10 + 3) << 8 | (12 - 2)));
}

} // namespace
} // namespace platform
