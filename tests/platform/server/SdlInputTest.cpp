// SPDX-License-Identifier: MIT
#include "tests/platform/server/SdlTestFixture.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = NativeEventKind;

TEST_F(SdlServerUnderXvfb, ClickReachesTheSinkInScreenCoordinates) {
    // X numbers the middle button 2 and the right one 3, so the secondary button is X's 3 and the
    // tertiary one its 2.
    struct Case {
        int button;
        uint32 buttons;
    } cases[] = {
        {1, B_PRIMARY_MOUSE_BUTTON}, {3, B_SECONDARY_MOUSE_BUTTON}, {2, B_TERTIARY_MOUSE_BUTTON}};
    RecordingSink& sink = NewSink();
    Open(settings({100, 100, 700, 700}, "Moxcel"), sink);
    // Each case clicks 50 pixels further right, at 300, 350 and 400, so a position left over from
    // the case before cannot pass.
    int x = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "X button " << c.button);
        sink.Clear();
        Click(x, 250, c.button);
        ASSERT_TRUE(sink.WaitUntil(has_release));
        auto presses = sink.Of(Kind::MouseDown);
        auto releases = sink.Of(Kind::MouseUp);
        ASSERT_EQ(presses.size(), 1u);
        ASSERT_EQ(releases.size(), 1u);
        // The buttons of an event are those held after it: the press already includes its button,
        // and the release of the only one held gives 0.
        ExpectMouse(presses[0], Kind::MouseDown, BPoint(float(x), 250), c.buttons);
        ExpectMouse(releases[0], Kind::MouseUp, BPoint(float(x), 250), 0);
        // Read with no further wait: once the sink has the release, the server's pointer must
        // already show it.
        PointerState pointer = server->CurrentPointer();
        EXPECT_EQ(pointer.screenPoint, BPoint(float(x), 250));
        EXPECT_EQ(pointer.buttons, 0u);
        x += 50;
    }
}

TEST_F(SdlServerUnderXvfb, DragLeavingTheWindowStaysWithIt) {
    RecordingSink& leftSink = NewSink();
    RecordingSink& rightSink = NewSink();
    Open(settings({100, 100, 400, 400}, "left"), leftSink);
    Open(settings({500, 100, 800, 400}, "right"), rightSink);
    // The drag starts in the left window, crosses to 600, 200 inside the right one and ends at 50,
    // 600, which is outside both.
    Xdotool("mousemove 200 200 sleep 0.1 mousedown 1 sleep 0.05 mousemove 600 200 sleep 0.05 "
            "mousemove 50 600 sleep 0.05 mouseup 1");
    ASSERT_TRUE(leftSink.WaitUntil(has_release));

    auto events = leftSink.Mouse();
    auto down = std::find_if(events.begin(), events.end(),
                             [](auto& e) { return e.kind == Kind::MouseDown; });
    ASSERT_NE(down, events.end());
    ExpectMouse(*down, Kind::MouseDown, {200, 200}, B_PRIMARY_MOUSE_BUTTON);
    // The search starts at the press, so only a release that follows it counts.
    auto up = std::find_if(down, events.end(), [](auto& e) { return e.kind == Kind::MouseUp; });
    ASSERT_NE(up, events.end());
    ExpectMouse(*up, Kind::MouseUp, {50, 600}, 0);
    bool overRight = false, outside = false;
    for (auto it = down + 1; it != up; ++it) {
        EXPECT_EQ(it->kind, Kind::MouseMoved);
        EXPECT_EQ(it->buttons, uint32(B_PRIMARY_MOUSE_BUTTON));
        // Further moves in between are allowed, but each of the two points must turn up in an
        // event of its own while the button is held.
        overRight |= it->screenPoint == BPoint(600, 200);
        outside |= it->screenPoint == BPoint(50, 600);
    }
    EXPECT_TRUE(overRight);
    EXPECT_TRUE(outside);
    // The right window may hear of the pointer passing, but never of a press, a release or a held
    // button, as the drag belongs to the left window.
    for (const NativeEvent& event : rightSink.Mouse()) {
        EXPECT_EQ(event.kind, Kind::MouseMoved);
        EXPECT_EQ(event.buttons, 0u);
    }
    EXPECT_EQ(server->CurrentPointer().buttons, 0u);
}

// The pointer comes from another window and presses at once, before the desktop has moved the
// focus (or while openbox moves it for the click): the pressed window still gets every move,
// over the other window and outside both too, and the release there.
TEST_P(SdlServerOnDesktop, ADragBegunAsThePointerArrivesGetsEveryMove) {
    RecordingSink& leftSink = OpenKept(settings({100, 100, 400, 400}, "left"));
    RecordingSink& rightSink = OpenKept(settings({500, 100, 800, 400}, "right"));
    // The first four points lie in the left window, 450, 240 in the gap between the two, 600, 250
    // in the right window and 50, 600 outside both.
    const std::vector<BPoint> path = {{200, 200}, {230, 210}, {260, 220}, {290, 230},
                                      {450, 240}, {600, 250}, {50, 600}};
    // No sleep stands between the first move and the press, unlike in the drag above; a pause here
    // would let the focus settle and take away what is being tested.
    std::string steps = "mousemove 200 200 mousedown 1";
    for (size_t i = 1; i < path.size(); ++i) {
        steps += " sleep 0.03 mousemove " + std::to_string(int(path[i].x)) + " " +
                 std::to_string(int(path[i].y));
    }
    steps += " sleep 0.03 mouseup 1";
    for (int drag = 1; drag <= 3; ++drag) {
        SCOPED_TRACE(::testing::Message() << "drag " << drag);
        rightSink.Clear();
        // Brings the pointer back to the right window before each drag, so that every round
        // arrives from there. Waiting for the release keeps this click from running into the drag.
        Click(650, 300);
        ASSERT_TRUE(rightSink.WaitUntil(has_release));
        leftSink.Clear();
        Xdotool(steps);
        ASSERT_TRUE(leftSink.WaitUntil(has_release));

        auto events = leftSink.Mouse();
        auto down = std::find_if(events.begin(), events.end(),
                                 [](auto& e) { return e.kind == Kind::MouseDown; });
        ASSERT_NE(down, events.end());
        ExpectMouse(*down, Kind::MouseDown, path.front(), B_PRIMARY_MOUSE_BUTTON);
        auto up = std::find_if(down, events.end(), [](auto& e) { return e.kind == Kind::MouseUp; });
        ASSERT_NE(up, events.end());
        ExpectMouse(*up, Kind::MouseUp, path.back(), 0);
        for (size_t i = 1; i < path.size(); ++i) {
            // The range ends before the release, so only moves made during the drag count. The
            // points are looked up one by one; their order is not checked.
            bool moved = std::any_of(down, up, [&](const NativeEvent& e) {
                return e.kind == Kind::MouseMoved && e.screenPoint == path[i] &&
                       e.buttons == B_PRIMARY_MOUSE_BUTTON;
            });
            EXPECT_TRUE(moved) << "no move to " << path[i].x << ", " << path[i].y;
        }
        EXPECT_EQ(server->CurrentPointer().buttons, 0u);
    }
}

TEST_F(SdlServerUnderXvfb, TheWheelsButtonsTurnTheWheel) {
    // X reports a wheel notch as a click of button 4 to 7: up, down, left, right. Up and left are
    // negative here, so button 4 gives 0, -1.
    struct Case {
        int button;
        BPoint notches;
    } cases[] = {{4, {0, -1}}, {5, {0, 1}}, {6, {-1, 0}}, {7, {1, 0}}};
    RecordingSink& sink = NewSink();
    Open(settings({100, 100, 400, 400}, "board"), sink);
    Xdotool("mousemove 200 250 sleep 0.1");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "X button " << c.button);
        sink.Clear();
        Xdotool("click " + std::to_string(c.button));
        ASSERT_TRUE(sink.WaitFor(Kind::MouseWheel));
        auto turns = sink.Of(Kind::MouseWheel);
        // A click is a press and a release, yet it must make one turn only, not one for each.
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0].wheel, c.notches);
        EXPECT_EQ(turns[0].screenPoint, BPoint(200, 250));
        // A notch is no button of the platform's.
        EXPECT_TRUE(sink.Of(Kind::MouseDown).empty());
        EXPECT_TRUE(sink.Of(Kind::MouseUp).empty());
    }
}

TEST_F(SdlServerUnderXvfb, KeysGoToTheWindowUnderThePointer) {
    const std::initializer_list<TypedKey> cases = {
        {"Tab", B_TAB, 0},
        {"Return", B_ENTER, 0},
        {"space", B_SPACE, 0},
        {"Left", B_LEFT_ARROW, 0},
        {"Down", B_DOWN_ARROW, 0},
        {"Escape", B_ESCAPE, 0},
        {"ctrl+w", 'w', B_CONTROL_KEY},
        {"ctrl+q", 'q', B_CONTROL_KEY},
        {"shift+a", 'A', B_SHIFT_KEY},
        {"ctrl+shift+z", 'Z', B_CONTROL_KEY | B_SHIFT_KEY},
        {"Delete", B_DELETE, 0},
        {"Prior", B_PAGE_UP, 0},
        {"Next", B_PAGE_DOWN, 0},
        {"Home", B_HOME, 0},
        {"End", B_END, 0},
        {"KP_Enter", B_ENTER, 0},
        {"minus", '-', 0},
        {"equal", '=', 0},
        {"KP_Add", '+', 0},
        {"KP_Subtract", '-', 0},
        {"1", '1', 0, 1},
        {"0", '0', 0, 0},
        {"shift+9", '9', B_SHIFT_KEY, 9},
        {"KP_1", '1', 0, 1},
        {"KP_0", '0', 0, 0},
        {"KP_9", '9', 0, 9},
    };
    RecordingSink& leftSink = NewSink();
    RecordingSink& rightSink = NewSink();
    Open(settings({100, 100, 400, 400}, "left"), leftSink);
    Open(settings({500, 100, 800, 400}, "right"), rightSink);
    // The newest window has the focus; without a window manager it then follows the pointer.
    ASSERT_TRUE(rightSink.WaitFor(Kind::FocusGained));
    leftSink.Clear();
    Xdotool("mousemove 200 200 sleep 0.1 mousemove 201 201 sleep 0.1");
    ASSERT_TRUE(leftSink.WaitFor(Kind::FocusGained));
    ExpectKeysReach(leftSink, cases);
    EXPECT_TRUE(rightSink.Of(Kind::KeyDown).empty());
}

class SdlServerWithFrenchKeys : public SdlServerUnderXvfb {
protected:
    const char* KeyboardLayout() const override { return "fr"; }
};

// On a French layout the top row types "&", "é", ... and digits with Shift. SDL names those
// keys by their digits anyway, and each carries the digit of its place.
TEST_F(SdlServerWithFrenchKeys, TheTopRowCarriesItsDigits) {
    RecordingSink& sink = NewSink();
    Open(settings({100, 100, 400, 400}, "azerty"), sink);
    ASSERT_TRUE(sink.WaitFor(Kind::FocusGained));
    ExpectKeysReach(sink, {{"ampersand", '1', 0, 1},
                           {"eacute", '2', 0, 2},
                           {"agrave", '0', 0, 0},
                           {"shift+ampersand", '1', B_SHIFT_KEY, 1},
                           {"KP_5", '5', 0, 5},
                           {"a", 'a', 0, -1}});
}

TEST_F(SdlServerUnderXvfb, AWindowThatTakesTextHearsWhatEachKeyTyped) {
    RecordingSink& sink = NewSink();
    const NativeWindowId id = Open(settings({100, 100, 400, 400}, "field"), sink);
    ASSERT_TRUE(sink.WaitFor(Kind::FocusGained));
    Xdotool("mousemove 200 200 sleep 0.1 mousemove 201 201 sleep 0.1");
    server->SetTakesText(id, true);
    // Answered after the request posted before it.
    server->ScreenFrame();
    ExpectKeysReach(sink, {
                              {"a", 'a', 0, -1, "a"},
                              {"shift+a", 'A', B_SHIFT_KEY, -1, "A"},
                              {"shift+1", '1', B_SHIFT_KEY, 1, "!"},
                              {"shift+minus", '-', B_SHIFT_KEY, -1, "_"},
                              {"shift+9", '9', B_SHIFT_KEY, 9, "("},
                              {"space", B_SPACE, 0, -1, " "},
                              {"KP_Add", '+', 0, -1, "+"},
                              // Beyond ASCII: known by its text alone.
                              {"eacute", 0xe9, 0, -1, "\xc3\xa9"},
                              // Commands and keys that type nothing come without text.
                              {"ctrl+a", 'a', B_CONTROL_KEY, -1, ""},
                              {"ctrl+shift+z", 'Z', B_CONTROL_KEY | B_SHIFT_KEY, -1, ""},
                              {"Left", B_LEFT_ARROW, 0, -1, ""},
                              {"BackSpace", B_BACKSPACE, 0, -1, ""},
                              {"Return", B_ENTER, 0, -1, ""},
                              {"Tab", B_TAB, 0, -1, ""},
                          });
    server->SetTakesText(id, false);
    server->ScreenFrame();
    ExpectKeysReach(sink, {{"shift+1", '1', B_SHIFT_KEY, 1, ""}, {"a", 'a', 0, -1, ""}});
}

TEST_F(SdlServerUnderXvfb, CapsLockTypesCapitalsWithoutAddingShift) {
    RecordingSink& sink = NewSink();
    Open(settings({100, 100, 400, 400}, "caps"), sink);
    ASSERT_TRUE(sink.WaitFor(Kind::FocusGained));
    Xdotool("mousemove 200 200 sleep 0.1 mousemove 201 201 sleep 0.1");
    Xdotool("key Caps_Lock");
    ExpectKeysReach(
        sink, {{"ctrl+c", 'C', B_CONTROL_KEY}, {"ctrl+shift+z", 'z', B_CONTROL_KEY | B_SHIFT_KEY}});
    // The lock belongs to the test's own server, but is left as it was found.
    Xdotool("key Caps_Lock");
}

// Without a window manager the server moves the focus itself. When the focused window closes,
// the focus goes straight to the next window: were it to go nowhere first, even for a moment,
// X would drop the keys typed in that moment.
TEST_F(SdlServerUnderXvfb, AClosedWindowHandsTheFocusOnWithoutLeavingItNowhere) {
    RecordingSink& boardSink = NewSink();
    RecordingSink& dialogSink = NewSink();
    Open(settings({100, 100, 400, 400}, "board"), boardSink);
    const NativeWindowId dialog = Open(settings({500, 100, 800, 400}, "dialog"), dialogSink);
    ASSERT_TRUE(xvfb->FocusReachesWithoutNothingBetween(XWindow("dialog")));
    const unsigned long board = XWindow("board");
    xvfb->WatchForFocusOnNothing();
    server->CloseWindow(dialog);
    EXPECT_TRUE(xvfb->FocusReachesWithoutNothingBetween(board));
    ExpectKeysReach(boardSink, {{"ctrl+q", 'q', B_CONTROL_KEY}});
}

// A window manager that the test plays itself, and that moves the focus only when told to.
class SdlServerUnderIdleWindowManager : public SdlServerUnderXvfb {
protected:
    void PrepareDesktop() override { xvfb->ClaimScreenAsWindowManager(); }
};

// A dialog that has the focus closes while Ctrl is held, and the window manager has not given
// the focus to the next window yet: X hands the keys to the window under the pointer, which
// SDL has not seen take the focus. The keys carry the modifiers held as they were pressed.
TEST_F(SdlServerUnderIdleWindowManager, KeysBetweenAClosedWindowAndTheNextFocusKeepTheirModifiers) {
    RecordingSink& boardSink = NewSink();
    RecordingSink& dialogSink = NewSink();
    Open(settings({100, 100, 400, 400}, "board"), boardSink);
    const NativeWindowId dialog = Open(settings({500, 100, 800, 400}, "dialog"), dialogSink);
    Xdotool("mousemove 200 200 sleep 0.1");
    xvfb->FocusWindow(XWindow("dialog"));
    ExpectKeysReach(dialogSink, {{"x", 'x', 0}});
    Xdotool("keydown ctrl");
    server->CloseWindow(dialog);
    ExpectKeysReach(boardSink,
                    {{"q", 'q', B_CONTROL_KEY}, {"shift+s", 'S', B_CONTROL_KEY | B_SHIFT_KEY}});
    Xdotool("keyup ctrl");
    ExpectKeysReach(boardSink, {{"q", 'q', 0}});
}

} // namespace
} // namespace platform
