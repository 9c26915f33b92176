/*
 * Drives the SDL2 display server end to end on a private X server and compares results with what X
 * reports. SetUp starts Xvfb and then the server; a test opens windows, each with a RecordingSink,
 * and either presents pixels and reads them back from the screen or sends input through xdotool
 * and reads what the sinks recorded. Effects arrive asynchronously, so a test waits for a pixel or
 * an event before it makes its exact checks. The start tests need no Xvfb: they run the server in
 * child processes with a changed environment and match the line printed there.
 */
#include "platform/interface/InterfaceDefs.h"
#include "platform/server/DisplayServer.h"
#include "tests/platform/server/RecordingSink.h"
#include "tests/platform/server/Watchdog.h"
#include "tests/platform/server/XvfbDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = NativeEventKind;
using std::chrono::seconds;

constexpr const char* kWindowClass = "application/x-vnd.Moxcel";

// Fields not set here keep their defaults; a test that needs a fixed-size or undecorated window
// changes the returned value before opening it.
NativeWindowSpec spec(IntRect frame, const char* title) {
    NativeWindowSpec result;
    result.frame = frame;
    result.title = title;
    result.windowClass = kWindowClass;
    return result;
}

// Frames include their right and bottom edges, so {100, 100, 700, 700} gives a buffer of 601 by
// 601 pixels. The buffer is indexed from the window's own corner, not the screen's.
PixelBuffer filled(const IntRect& frame, uint32 pixel) {
    return PixelBuffer(frame.Width(), frame.Height(), pixel);
}

// Each test runs in a process of its own, with an Xvfb of its own and the SDL2 backend on it.
class SdlServerUnderXvfb : public ::testing::Test {
protected:
    // Xvfb has to run before DisplayServer::Start(), which needs a display to open. A skip or a
    // failed assertion here leaves SetUp early and GoogleTest then does not run the test body, so
    // the bodies can use xvfb and server without checking for null.
    void SetUp() override {
        if (!XvfbDisplay::IsInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); skipping SDL2 tests";
        std::string reason;
        xvfb.reset(XvfbDisplay::Start(&reason));
        ASSERT_TRUE(xvfb) << reason;
        ASSERT_EQ(DisplayServer::Start(&reason), B_OK) << reason;
        server = DisplayServer::Get();
        ASSERT_NE(server, nullptr);
    }

    // An id above zero means success. The check is EXPECT because GoogleTest's fatal assertions
    // can't be used in a function that returns a value; after a failure the caller goes on with
    // the bad id.
    NativeWindowId Open(const NativeWindowSpec& windowSpec, RecordingSink& sink) {
        NativeWindowId id = server->OpenWindow(windowSpec, &sink);
        EXPECT_GT(id, 0) << windowSpec.title;
        return id;
    }

    // Zero stands for "not found" and is still returned after the failure is recorded, so callers
    // go on with it.
    unsigned long XWindow(const char* title) {
        unsigned long window = xvfb->FindWindow(title);
        EXPECT_NE(window, 0u) << "no X window titled " << title;
        return window;
    }

    // Width and height count both edges: {750, 100, 950, 700} must be 201 by 601. The ASSERT
    // leaves this helper only, not the test that called it.
    void ExpectGeometry(const char* title, const IntRect& frame) {
        auto geometry = xvfb->WindowGeometry(XWindow(title));
        ASSERT_TRUE(geometry) << title;
        EXPECT_EQ(geometry->x, frame.left) << title;
        EXPECT_EQ(geometry->y, frame.top) << title;
        EXPECT_EQ(geometry->width, frame.Width()) << title;
        EXPECT_EQ(geometry->height, frame.Height()) << title;
    }

    // One call can carry several chained xdotool commands, including its own sleeps, which keeps a
    // gesture's timing inside a single process. A failure is recorded, but the calling test
    // continues.
    void Xdotool(const std::string& arguments) {
        ASSERT_EQ(run_command("xdotool " + arguments).status, 0) << arguments;
    }

    // Moves the pointer first and waits, as a user's hand would, then clicks.
    void Click(int x, int y, int button = 1) {
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1");
        // Button numbers are X's: 1 is left, 2 middle, 3 right. The short sleep keeps the press
        // and the release apart.
        Xdotool("mousedown " + std::to_string(button) + " sleep 0.05 mouseup " +
                std::to_string(button));
    }

    // Does nothing unless the environment variable names a folder. The command's status is
    // ignored, so a missing import tool can't fail a test.
    void SaveScreenshot(const char* name) {
        if (const char* folder = std::getenv("MOXCEL_SCREENSHOTS"))
            run_command(std::string("import -window root ") + folder + "/" + name + ".png");
    }

    // The buttons are those still held after the event: a press of the primary button expects that
    // button, and its release expects 0.
    static void ExpectMouse(const NativeEvent& event, Kind kind, BPoint where, uint32 buttons) {
        EXPECT_EQ(event.kind, kind);
        EXPECT_EQ(event.screenPoint, where);
        EXPECT_EQ(event.buttons, buttons);
    }

    // Declared first, so it exists before SetUp runs and is destroyed after xvfb, since members go
    // in reverse order.
    Watchdog watchdog{seconds(60)};
    std::unique_ptr<XvfbDisplay> xvfb;
    // Borrowed from DisplayServer::Get(); the fixture never deletes it.
    DisplayServer* server = nullptr;
};

// Predicate for RecordingSink::WaitUntil(). It asks for a release that leaves no button held, so a
// release during a press of several buttons doesn't end the wait.
bool has_release(const RecordingSink::Events& events) {
    for (const NativeEvent& event : events) {
        if (event.kind == Kind::MouseUp && event.buttons == 0)
            return true;
    }
    return false;
}

TEST_F(SdlServerUnderXvfb, WindowsStandAtTheirFramesAndShowWhatWasPresented) {
    // Edges are inclusive, so this is a screen of 1024 by 768.
    EXPECT_EQ(server->ScreenFrame(), (IntRect{0, 0, 1023, 767}));
    RecordingSink boardSink, controlsSink;
    IntRect boardFrame{100, 100, 700, 700}, controlsFrame{750, 100, 950, 700};
    NativeWindowSpec controlsSpec = spec(controlsFrame, "Moxcel Controls");
    controlsSpec.resizable = false;
    NativeWindowId board = Open(spec(boardFrame, "Moxcel"), boardSink);
    NativeWindowId controls = Open(controlsSpec, controlsSink);
    ExpectGeometry("Moxcel", boardFrame);
    ExpectGeometry("Moxcel Controls", controlsFrame);

    // Distinct corners show that the content is neither shifted nor cut.
    PixelBuffer boardPixels = filled(boardFrame, 0x00aaaaaa);
    boardPixels.SetPixel(0, 0, 0x00ff0000);
    // The buffer is 601 pixels wide and high, so 600 is its last index; on the screen this pixel
    // lands at 100 + 600 = 700.
    boardPixels.SetPixel(600, 600, 0x000000ff);
    server->Present(board, boardPixels, boardPixels.Bounds());
    // The area is in window coordinates: a frame of 201 by 601 is covered by {0, 0, 200, 600}.
    server->Present(controls, filled(controlsFrame, 0x00d8d8d8), {0, 0, 200, 600});
    // The waits come first because a present need not be on the screen when the call returns. The
    // checks after them read the screen once, so they rely on both windows having been drawn.
    ASSERT_TRUE(xvfb->WaitForScreenPixel(700, 700, 0x000000ff));
    ASSERT_TRUE(xvfb->WaitForScreenPixel(950, 700, 0x00d8d8d8));
    EXPECT_EQ(xvfb->ScreenPixel(100, 100), 0x00ff0000u);
    EXPECT_EQ(xvfb->ScreenPixel(101, 100), 0x00aaaaaau);
    EXPECT_EQ(xvfb->ScreenPixel(699, 700), 0x00aaaaaau);
    // Pixels just beyond the left and right edges must not carry the window's colour, which shows
    // that the content doesn't spill over its frame.
    EXPECT_NE(xvfb->ScreenPixel(99, 100), 0x00ff0000u);
    EXPECT_NE(xvfb->ScreenPixel(701, 700), 0x000000ffu);
    EXPECT_EQ(xvfb->ScreenPixel(750, 100), 0x00d8d8d8u);
    EXPECT_NE(xvfb->ScreenPixel(951, 700), 0x00d8d8d8u);

    // A partial present changes that area only.
    server->Present(board, filled(boardFrame, 0x00336699), {10, 20, 19, 29});
    // Window area {10, 20, 19, 29} in a frame that starts at 100, 100 covers screen pixels 110 to
    // 119 across and 120 to 129 down. The two checks for the old grey lie one pixel past its right
    // and its bottom edge.
    ASSERT_TRUE(xvfb->WaitForScreenPixel(119, 129, 0x00336699));
    EXPECT_EQ(xvfb->ScreenPixel(110, 120), 0x00336699u);
    EXPECT_EQ(xvfb->ScreenPixel(120, 129), 0x00aaaaaau);
    EXPECT_EQ(xvfb->ScreenPixel(119, 130), 0x00aaaaaau);
    SaveScreenshot("two-windows");

    // WM_CLASS holds two strings, the instance and the class name; both must be the window class
    // given when the window was opened.
    std::string wmClass = run_command("xprop -display " + xvfb->Name() + " -id " +
                                      std::to_string(XWindow("Moxcel")) + " WM_CLASS")
                              .output;
    EXPECT_NE(wmClass.find(std::string("\"") + kWindowClass + "\", \"" + kWindowClass + "\""),
              std::string::npos)
        << wmClass;
}

TEST_F(SdlServerUnderXvfb, BorderlessWindowStandsAtItsExactFrame) {
    RecordingSink sink;
    IntRect frame{200, 150, 399, 299};
    NativeWindowSpec borderless = spec(frame, "About");
    borderless.decorated = false;
    borderless.resizable = false;
    NativeWindowId window = Open(borderless, sink);
    ExpectGeometry("About", frame);
    server->Present(window, filled(frame, 0x00123456), {0, 0, 199, 149});
    // The frame's last pixel; the checks that follow take its first pixel and one pixel outside on
    // either side.
    ASSERT_TRUE(xvfb->WaitForScreenPixel(399, 299, 0x00123456));
    EXPECT_EQ(xvfb->ScreenPixel(200, 150), 0x00123456u);
    EXPECT_NE(xvfb->ScreenPixel(199, 150), 0x00123456u);
    EXPECT_NE(xvfb->ScreenPixel(400, 299), 0x00123456u);
}

TEST_F(SdlServerUnderXvfb, RaisedWindowShowsWhereWindowsOverlap) {
    RecordingSink backSink, frontSink;
    // The frames overlap from 200 to 299 in both directions. Hence 250, 250 tells which window is
    // in front, while 150, 150 belongs to the back window alone and 350, 350 to the front one
    // alone.
    IntRect backFrame{100, 100, 299, 299}, frontFrame{200, 200, 399, 399};
    NativeWindowId back = Open(spec(backFrame, "back"), backSink);
    NativeWindowId front = Open(spec(frontFrame, "front"), frontSink);
    server->Present(back, filled(backFrame, 0x00aa0000), {0, 0, 199, 199});
    server->Present(front, filled(frontFrame, 0x0000aa00), {0, 0, 199, 199});
    ASSERT_TRUE(xvfb->WaitForScreenPixel(250, 250, 0x0000aa00));
    EXPECT_TRUE(xvfb->WaitForScreenPixel(150, 150, 0x00aa0000));

    // The back window's hidden part comes back from what was presented before.
    server->Raise(back);
    // Nothing is presented after Raise(), so this colour can only come from pixels the server or X
    // kept.
    EXPECT_TRUE(xvfb->WaitForScreenPixel(250, 250, 0x00aa0000));
    EXPECT_TRUE(xvfb->WaitForScreenPixel(350, 350, 0x0000aa00));
}

TEST_F(SdlServerUnderXvfb, ClickReachesTheSinkInScreenCoordinates) {
    struct Case {
        int button;
        uint32 buttons;
    } cases[] = {
        {1, B_PRIMARY_MOUSE_BUTTON}, {3, B_SECONDARY_MOUSE_BUTTON}, {2, B_TERTIARY_MOUSE_BUTTON}};
    RecordingSink sink;
    Open(spec({100, 100, 700, 700}, "Moxcel"), sink);
    int x = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "X button " << c.button);
        // Without this, the previous case's release would satisfy the wait at once and the counts
        // of one would be wrong.
        sink.Clear();
        Click(x, 250, c.button);
        // The release is the last event of a click, so once it is recorded the press can be
        // counted too.
        ASSERT_TRUE(sink.WaitUntil(has_release));
        auto presses = sink.Of(Kind::MouseDown);
        auto releases = sink.Of(Kind::MouseUp);
        ASSERT_EQ(presses.size(), 1u);
        ASSERT_EQ(releases.size(), 1u);
        ExpectMouse(presses[0], Kind::MouseDown, BPoint(float(x), 250), c.buttons);
        ExpectMouse(releases[0], Kind::MouseUp, BPoint(float(x), 250), 0);
        PointerState pointer = server->CurrentPointer();
        EXPECT_EQ(pointer.screenPoint, BPoint(float(x), 250));
        EXPECT_EQ(pointer.buttons, 0u);
        // A new place for each click, 300, 350 and then 400, so a position left over from the
        // previous case can't pass.
        x += 50;
    }
}

TEST_F(SdlServerUnderXvfb, DragLeavingTheWindowStaysWithIt) {
    RecordingSink leftSink, rightSink;
    Open(spec({100, 100, 400, 400}, "left"), leftSink);
    Open(spec({500, 100, 800, 400}, "right"), rightSink);
    // The path starts in the left window, crosses the right one at 600, 200 and ends at 50, 600,
    // outside both. The button stays down until the end.
    Xdotool("mousemove 200 200 sleep 0.1 mousedown 1 sleep 0.05 mousemove 600 200 sleep 0.05 "
            "mousemove 50 600 sleep 0.05 mouseup 1");
    ASSERT_TRUE(leftSink.WaitUntil(has_release));

    auto events = leftSink.Mouse();
    auto down = std::find_if(events.begin(), events.end(),
                             [](auto& e) { return e.kind == Kind::MouseDown; });
    ASSERT_NE(down, events.end());
    ExpectMouse(*down, Kind::MouseDown, {200, 200}, B_PRIMARY_MOUSE_BUTTON);
    // The search starts at the press, so the range between the two iterators is exactly the drag.
    auto up = std::find_if(down, events.end(), [](auto& e) { return e.kind == Kind::MouseUp; });
    ASSERT_NE(up, events.end());
    ExpectMouse(*up, Kind::MouseUp, {50, 600}, 0);
    bool overRight = false, outside = false;
    // Between press and release only moves with the primary button held may appear. The two flags
    // then prove that moves over the other window and outside both windows were delivered here, in
    // screen coordinates.
    for (auto it = down + 1; it != up; ++it) {
        EXPECT_EQ(it->kind, Kind::MouseMoved);
        EXPECT_EQ(it->buttons, uint32(B_PRIMARY_MOUSE_BUTTON));
        overRight |= it->screenPoint == BPoint(600, 200);
        outside |= it->screenPoint == BPoint(50, 600);
    }
    EXPECT_TRUE(overRight);
    EXPECT_TRUE(outside);
    // The right window may see plain hovering or nothing at all, but no press, release or move
    // with a button held.
    for (const NativeEvent& event : rightSink.Mouse()) {
        EXPECT_EQ(event.kind, Kind::MouseMoved);
        EXPECT_EQ(event.buttons, 0u);
    }
    EXPECT_EQ(server->CurrentPointer().buttons, 0u);
}

TEST_F(SdlServerUnderXvfb, KeysGoToTheWindowUnderThePointer) {
    // The expected key includes the effect of Shift but not that of Control: shift+a gives 'A',
    // while ctrl+w gives 'w' with the modifier reported separately.
    struct Case {
        const char* keys;
        uint32 key;
        uint32 modifiers;
    } cases[] = {
        {"Tab", B_TAB, 0},
        {"Return", B_ENTER, 0},
        {"space", B_SPACE, 0},
        {"Left", B_LEFT_ARROW, 0},
        {"Down", B_DOWN_ARROW, 0},
        {"Escape", B_ESCAPE, 0},
        {"ctrl+w", 'w', B_CONTROL_KEY},
        {"ctrl+q", 'q', B_CONTROL_KEY},
        {"shift+a", 'A', B_SHIFT_KEY},
    };
    RecordingSink leftSink, rightSink;
    Open(spec({100, 100, 400, 400}, "left"), leftSink);
    Open(spec({500, 100, 800, 400}, "right"), rightSink);
    // The newest window has the focus; without a window manager it then follows the pointer.
    ASSERT_TRUE(rightSink.WaitFor(Kind::FocusGained));
    // Drops any focus event from when the left window opened; otherwise the wait below could
    // succeed before the pointer has moved.
    leftSink.Clear();
    Xdotool("mousemove 200 200 sleep 0.1 mousemove 201 201 sleep 0.1");
    ASSERT_TRUE(leftSink.WaitFor(Kind::FocusGained));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        leftSink.Clear();
        Xdotool(std::string("key ") + c.keys);
        ASSERT_TRUE(leftSink.WaitFor(Kind::KeyDown));
        auto keys = leftSink.Of(Kind::KeyDown);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].key, c.key);
        EXPECT_EQ(keys[0].modifiers, c.modifiers);
    }
    // This sink is not cleared during the test, so the check covers the keys of every case.
    EXPECT_TRUE(rightSink.Of(Kind::KeyDown).empty());
}

TEST_F(SdlServerUnderXvfb, CloseBoxAsksTheWindowToClose) {
    RecordingSink sink;
    Open(spec({100, 100, 700, 700}, "Moxcel"), sink);
    // Goes through the window manager protocol's delete request, which leaves the decision to the
    // program, unlike destroying the window.
    xvfb->SendDeleteWindow(XWindow("Moxcel"));
    ASSERT_TRUE(sink.WaitFor(Kind::CloseRequested));
    // Only asked: the window stays until its owner closes it.
    EXPECT_NE(xvfb->FindWindow("Moxcel"), 0u);
}

TEST_F(SdlServerUnderXvfb, WindowDestroyedFromOutsideIsLostAndTheProcessGoesOn) {
    RecordingSink lostSink, otherSink;
    NativeWindowId lost = Open(spec({100, 100, 300, 300}, "doomed"), lostSink);
    // xdotool's windowclose destroys the X window without asking the program, so the server learns
    // of it only afterwards.
    Xdotool("windowclose " + std::to_string(XWindow("doomed")));
    ASSERT_TRUE(lostSink.WaitFor(Kind::Lost));
    // What the window kit does next: present once more, then close the window.
    server->Present(lost, filled({100, 100, 300, 300}, 0), {0, 0, 200, 200});
    // The id must still be accepted after Lost, since the owner may act on the window before it
    // has handled that event.
    server->CloseWindow(lost);

    IntRect frame{400, 100, 499, 199};
    // A second window that opens and shows its pixels proves that the server outlived the loss of
    // the first.
    NativeWindowId other = Open(spec(frame, "survivor"), otherSink);
    server->Present(other, filled(frame, 0x00445566), {0, 0, 99, 99});
    EXPECT_TRUE(xvfb->WaitForScreenPixel(450, 150, 0x00445566));
}

TEST_F(SdlServerUnderXvfb, FramesChangedFromOutsideReachTheSinkAndOwnChangesDoNot) {
    RecordingSink sink;
    NativeWindowId window = Open(spec({100, 100, 399, 299}, "Moxcel"), sink);
    unsigned long xWindow = XWindow("Moxcel");
    Xdotool("windowmove " + std::to_string(xWindow) + " 150 120");
    // The size stays 300 by 200, so a move to 150, 120 ends at 150 + 299 = 449 and 120 + 199 =
    // 319. Other reports may surround the expected one, so the whole list is searched.
    ASSERT_TRUE(sink.WaitUntil([](const RecordingSink::Events& events) {
        for (const NativeEvent& event : events) {
            if (event.kind == Kind::FrameChanged && event.frame == IntRect{150, 120, 449, 319})
                return true;
        }
        return false;
    }));
    Xdotool("windowsize " + std::to_string(xWindow) + " 200 100");
    // 200 by 100 at the same corner ends at 349, 219. Here the newest event has to match, so the
    // sink's last word is the final frame.
    ASSERT_TRUE(sink.WaitUntil([](const RecordingSink::Events& events) {
        return !events.empty() && events.back().kind == Kind::FrameChanged &&
               events.back().frame == IntRect{150, 120, 349, 219};
    }));

    // Removes the reports of the outside changes, so that a FrameChanged found at the end would
    // have to come later than this point.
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

// Starts the SDL2 backend with the given environment and writes on standard error what Start()
// said and whether a window could then be opened and presented to. Run in a child process.
[[noreturn]] void report_start(const char* display, const char* driver) {
    // A null argument removes the variable instead of leaving the parent's value in place.
    display ? setenv("DISPLAY", display, 1) : unsetenv("DISPLAY");
    driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
    // Keeps SDL from finding a Wayland session of the user running the tests, which would let a
    // start without an X display succeed.
    unsetenv("WAYLAND_DISPLAY");
    std::string reason;
    status_t status = DisplayServer::Start(&reason);
    bool opened = false;
    if (status == B_OK) {
        RecordingSink sink;
        DisplayServer* server = DisplayServer::Get();
        NativeWindowId id = server->OpenWindow(spec({0, 0, 99, 99}, "child"), &sink);
        opened = id > 0;
        if (opened) {
            server->Present(id, PixelBuffer(100, 100, 1), {0, 0, 99, 99});
            // Closed while the sink is still in scope, because the server was given its address.
            server->CloseWindow(id);
        }
    }
    // The brackets make an empty reason visible as [] and let the tests match where the reason
    // ends.
    std::fprintf(stderr, "status=%d opened=%d reason=[%s]\n", int(status), opened ? 1 : 0,
                 reason.c_str());
    // Ends the child without running destructors or exit handlers. Standard error is unbuffered,
    // so the line above isn't lost. The code is 0 even when the start failed; the tests judge the
    // outcome by the text.
    std::_Exit(0);
}

class SdlServerStart : public ::testing::Test {
protected:
    // The child process is a fresh run of this program, so the parent's threads do not matter.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Guards the parent, which waits for the child processes.
    Watchdog watchdog{seconds(30)};
};

TEST_F(SdlServerStart, FailsWithAOneLineReasonWithoutADisplay) {
    EXPECT_EXIT(report_start(nullptr, nullptr), ::testing::ExitedWithCode(0),
                "status=-1 opened=0 reason=\\[cannot open the display: DISPLAY is not set\\]");
    // A display is named this time, but none is expected to answer there. The pattern accepts any
    // wording, provided it is not empty and has no line break before the closing bracket.
    EXPECT_EXIT(report_start(":4999", nullptr), ::testing::ExitedWithCode(0),
                "status=-1 opened=0 reason=\\[cannot open the display: [^]\n]+\\]");
}

TEST_F(SdlServerStart, DummyDriverRunsWithoutAnyDisplay) {
    // SDL's dummy video driver needs no display, so with DISPLAY unset the start must succeed, the
    // window must open and the reason must stay empty.
    EXPECT_EXIT(report_start(nullptr, "dummy"), ::testing::ExitedWithCode(0),
                "status=0 opened=1 reason=\\[\\]");
}

} // namespace
} // namespace platform
