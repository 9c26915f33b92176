// SPDX-License-Identifier: MIT
#include "platform/server/headless/HeadlessServer.h"
#include "tests/platform/server/RecordingSink.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = NativeEventKind;

// Two overlapping windows: the front one covers the back one's lower right quarter.
class HeadlessInput : public ::testing::Test {
protected:
    void SetUp() override {
        back = server.OpenWindow(Settings({100, 100, 299, 299}, "back"), &backSink);
        // Opened second, so it lies on top and starts with the focus.
        front = server.OpenWindow(Settings({200, 200, 399, 399}, "front"), &frontSink);
        // Forgets what opening the windows sent, so the tests count just their own events.
        backSink.Clear();
        frontSink.Clear();
    }

    static NativeWindowSettings Settings(IntRect frame, const char* title) {
        NativeWindowSettings settings;
        settings.frame = frame;
        settings.title = title;
        return settings;
    }

    // Buttons are the state after the event: a press includes its own button, and the release of
    // the last one carries 0.
    void ExpectMouse(const NativeEvent& event, Kind kind, BPoint where, uint32 buttons) {
        EXPECT_EQ(event.kind, kind);
        EXPECT_EQ(event.screenPoint, where);
        EXPECT_EQ(event.buttons, buttons);
    }

    HeadlessServer server;
    RecordingSink backSink, frontSink;
    NativeWindowId back = 0, front = 0;
};

TEST_F(HeadlessInput, PressGoesToTheTopmostWindowUnderThePoint) {
    enum Target { kBack, kFront, kNone };
    struct Case {
        BPoint where;
        Target target;
    } cases[] = {
        {{250, 250}, kFront}, // where both overlap
        {{150, 150}, kBack},        {{350, 350}, kFront}, {{50, 50}, kNone},
        {{199, 199}, kBack}, // both edges of a frame are inside it
        {{299, 150}, kBack},        {{300, 150}, kNone},  {{399, 399}, kFront},
        {{399.5f, 399.5f}, kFront}, {{400, 399}, kNone},
    };
    // Frames include their last pixel, which reaches up to the next whole number: 399.5 still hits
    // the front window and 400 misses. (300, 150) is right of the back window and above the front
    // one, so it hits neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "press at " << c.where.x << ", " << c.where.y);
        backSink.Clear();
        frontSink.Clear();
        server.InjectMouseDown(c.where, B_SECONDARY_MOUSE_BUTTON);
        // Also ends the gesture, so the next case starts with no window holding the pointer.
        server.InjectMouseUp(c.where, B_SECONDARY_MOUSE_BUTTON);
        auto backEvents = backSink.Of(Kind::MouseDown);
        auto frontEvents = frontSink.Of(Kind::MouseDown);
        EXPECT_EQ(backEvents.size(), c.target == kBack ? 1u : 0u);
        EXPECT_EQ(frontEvents.size(), c.target == kFront ? 1u : 0u);
        RecordingSink* sink = c.target == kBack ? &backSink : &frontSink;
        // The two counts above already showed that neither window heard the press.
        if (c.target == kNone)
            continue;
        auto presses = sink->Of(Kind::MouseDown);
        auto releases = sink->Of(Kind::MouseUp);
        ASSERT_EQ(presses.size(), 1u);
        ASSERT_EQ(releases.size(), 1u);
        ExpectMouse(presses[0], Kind::MouseDown, c.where, B_SECONDARY_MOUSE_BUTTON);
        ExpectMouse(releases[0], Kind::MouseUp, c.where, 0);
    }
}

TEST_F(HeadlessInput, HeldButtonKeepsEveryEventWithThePressedWindow) {
    server.InjectMouseDown({150, 150});
    server.InjectMouseMoved({350, 350}); // over the front window
    server.InjectMouseMoved({-20, 5});   // off the screen
    server.InjectMouseUp({380, 380});

    auto events = backSink.Mouse();
    // Four injections give five events, because the press first moves the pointer into the window.
    ASSERT_EQ(events.size(), 5u);
    ExpectMouse(events[0], Kind::MouseMoved, {150, 150}, 0); // entering on the way in
    ExpectMouse(events[1], Kind::MouseDown, {150, 150}, B_PRIMARY_MOUSE_BUTTON);
    ExpectMouse(events[2], Kind::MouseMoved, {350, 350}, B_PRIMARY_MOUSE_BUTTON);
    ExpectMouse(events[3], Kind::MouseMoved, {-20, 5}, B_PRIMARY_MOUSE_BUTTON);
    ExpectMouse(events[4], Kind::MouseUp, {380, 380}, 0);
    EXPECT_TRUE(frontSink.Mouse().empty());

    // Free again: the pressed window hears that the pointer left it, the other that it came.
    server.InjectMouseMoved({360, 360});
    events = backSink.Mouse();
    ASSERT_EQ(events.size(), 6u);
    ExpectMouse(events[5], Kind::MouseMoved, {360, 360}, 0);
    events = frontSink.Mouse();
    ASSERT_EQ(events.size(), 1u);
    ExpectMouse(events[0], Kind::MouseMoved, {360, 360}, 0);
}

TEST_F(HeadlessInput, MoreButtonsDuringAGestureStayWithThePressedWindow) {
    server.InjectMouseDown({150, 150}, B_PRIMARY_MOUSE_BUTTON);
    server.InjectMouseMoved({250, 250});
    server.InjectMouseDown({250, 250}, B_SECONDARY_MOUSE_BUTTON);
    server.InjectMouseUp({260, 260}, B_PRIMARY_MOUSE_BUTTON);
    server.InjectMouseMoved({270, 270});
    server.InjectMouseUp({270, 270}, B_SECONDARY_MOUSE_BUTTON);

    auto events = backSink.Mouse();
    // The move on entering, then one event for each of the six injections. The points from (250,
    // 250) on also lie in the front window, so an event routed by position would be missing here.
    ASSERT_EQ(events.size(), 7u);
    ExpectMouse(events[2], Kind::MouseMoved, {250, 250}, 1);
    // The masks add up: primary 1 and secondary 2 give 3 while both are held.
    ExpectMouse(events[3], Kind::MouseDown, {250, 250}, 3);
    // Releasing primary takes 3 to 2. A button is still down, so the gesture goes on and the next
    // move stays with the back window.
    ExpectMouse(events[4], Kind::MouseUp, {260, 260}, 2);
    ExpectMouse(events[5], Kind::MouseMoved, {270, 270}, 2);
    ExpectMouse(events[6], Kind::MouseUp, {270, 270}, 0);
    EXPECT_TRUE(frontSink.Mouse().empty());
}

TEST_F(HeadlessInput, PressOutsideEveryWindowCapturesNothing) {
    server.InjectMouseDown({50, 50});
    // The press hit no window, yet it still starts a gesture: until the release, moves over the
    // front window reach nobody.
    server.InjectMouseMoved({250, 250});
    server.InjectMouseUp({250, 250});
    EXPECT_TRUE(backSink.Mouse().empty());
    EXPECT_TRUE(frontSink.Mouse().empty());

    // With the button up, moves find the window under the pointer again.
    server.InjectMouseMoved({251, 251});
    ASSERT_EQ(frontSink.Mouse().size(), 1u);
}

TEST_F(HeadlessInput, FreeMovesGoToTheWindowUnderThePointer) {
    server.InjectMouseMoved({150, 150});
    server.InjectMouseMoved({160, 160});
    server.InjectMouseMoved({250, 250}); // into the front window
    server.InjectMouseMoved({50, 50});   // out of every window
    server.InjectMouseMoved({40, 40});

    auto backEvents = backSink.Mouse();
    // Two moves inside and the one that leaves: the move to (250, 250) is reported to both the
    // window left and the window entered.
    ASSERT_EQ(backEvents.size(), 3u);
    ExpectMouse(backEvents[2], Kind::MouseMoved, {250, 250}, 0);
    auto frontEvents = frontSink.Mouse();
    // Entering and leaving. The move to (40, 40) starts and ends outside both windows, so neither
    // hears it.
    ASSERT_EQ(frontEvents.size(), 2u);
    ExpectMouse(frontEvents[0], Kind::MouseMoved, {250, 250}, 0);
    ExpectMouse(frontEvents[1], Kind::MouseMoved, {50, 50}, 0);
}

TEST_F(HeadlessInput, TheWheelTurnsForTheWindowUnderThePointerOrThePressedOne) {
    enum Target { kBack, kFront, kNone };
    struct Case {
        const char* what;
        BPoint pressAt; // none when x < 0
        BPoint where;
        Target target;
    } cases[] = {
        {"over the front", {-1, -1}, {250, 250}, kFront},
        {"over the back", {-1, -1}, {150, 150}, kBack},
        {"over no window", {-1, -1}, {50, 50}, kNone},
        {"over the front, pressed on the back", {150, 150}, {350, 350}, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The button stays down while the wheel turns, so the last case tests the capture: the
        // pointer is over the front window but the back one gets the turn.
        if (c.pressAt.x >= 0)
            server.InjectMouseDown(c.pressAt);
        // Cleared after the press, so that its events don't mix with the turn's.
        backSink.Clear();
        frontSink.Clear();
        server.InjectMouseWheel(c.where, BPoint(-1, 2), B_SHIFT_KEY);
        // Without the release, the capture would carry over into the next case.
        if (c.pressAt.x >= 0)
            server.InjectMouseUp(c.where);
        auto backTurns = backSink.Of(Kind::MouseWheel);
        auto frontTurns = frontSink.Of(Kind::MouseWheel);
        ASSERT_EQ(backTurns.size(), c.target == kBack ? 1u : 0u);
        ASSERT_EQ(frontTurns.size(), c.target == kFront ? 1u : 0u);
        // At most one of the lists holds a turn; an empty one is skipped by the inner loop.
        for (const auto& turns : {backTurns, frontTurns}) {
            for (const NativeEvent& turn : turns) {
                EXPECT_EQ(turn.screenPoint, c.where);
                EXPECT_EQ(turn.wheel, BPoint(-1, 2));
                EXPECT_EQ(turn.modifiers, uint32(B_SHIFT_KEY));
            }
        }
    }
}

TEST_F(HeadlessInput, CurrentPointerIsTheLastStateHandedOut) {
    EXPECT_EQ(server.CurrentPointer().buttons, 0u);
    server.InjectMouseDown({150, 150}, B_TERTIARY_MOUSE_BUTTON);
    EXPECT_EQ(server.CurrentPointer().screenPoint, BPoint(150, 150));
    EXPECT_EQ(server.CurrentPointer().buttons, uint32(B_TERTIARY_MOUSE_BUTTON));
    // A position off the screen is kept as given, not clamped, and the held button stays in the
    // state.
    server.InjectMouseMoved({-5, 900});
    EXPECT_EQ(server.CurrentPointer().screenPoint, BPoint(-5, 900));
    EXPECT_EQ(server.CurrentPointer().buttons, uint32(B_TERTIARY_MOUSE_BUTTON));
    server.InjectMouseUp({-6, 901}, B_TERTIARY_MOUSE_BUTTON);
    EXPECT_EQ(server.CurrentPointer().screenPoint, BPoint(-6, 901));
    EXPECT_EQ(server.CurrentPointer().buttons, 0u);
    // Outside every window the pointer is still followed.
    server.InjectMouseMoved({20, 30});
    EXPECT_EQ(server.CurrentPointer().screenPoint, BPoint(20, 30));
}

TEST_F(HeadlessInput, QuickPressesAtOnePlaceCountAsMultipleClicks) {
    // Presses and releases, then returns the click count of the newest press. It reads the back
    // window's sink, so the points must lie in that window and outside the front one.
    auto press = [&](BPoint where, uint32 buttons) {
        server.InjectMouseDown(where, buttons);
        server.InjectMouseUp(where, buttons);
        return backSink.Of(Kind::MouseDown).back().clicks;
    };
    EXPECT_EQ(press({150, 150}, 1), 1);
    // One pixel across and two down is near enough to continue the count, so the presses go 1, 2,
    // 3.
    EXPECT_EQ(press({151, 152}, 1), 2);
    EXPECT_EQ(press({150, 150}, 1), 3);
    // A different button starts again at 1, even at the same place.
    EXPECT_EQ(press({150, 150}, 2), 1); // another button
    // 20 pixels from the last press starts a new count, though the button is the same.
    EXPECT_EQ(press({170, 150}, 2), 1); // too far away
}

TEST_F(HeadlessInput, FocusFollowsPressesAndRaisesAndKeysGoToIt) {
    // The newest window has the focus.
    EXPECT_EQ(server.FocusedWindow(), front);
    // The result tells whether a window took the key; it turns false at the end, when none is
    // left.
    ASSERT_TRUE(server.InjectKey('w', B_CONTROL_KEY));
    auto keys = frontSink.Of(Kind::KeyDown);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, uint32('w'));
    EXPECT_EQ(keys[0].modifiers, uint32(B_CONTROL_KEY));

    server.InjectMouseDown({150, 150});
    server.InjectMouseUp({150, 150});
    EXPECT_EQ(server.FocusedWindow(), back);
    // One press moves the focus once: a single loss on one side and a single gain on the other.
    EXPECT_EQ(frontSink.Of(Kind::FocusLost).size(), 1u);
    EXPECT_EQ(backSink.Of(Kind::FocusGained).size(), 1u);
    ASSERT_TRUE(server.InjectKey(B_TAB, B_SHIFT_KEY));
    ASSERT_EQ(backSink.Of(Kind::KeyDown).size(), 1u);
    EXPECT_EQ(backSink.Of(Kind::KeyDown)[0].key, uint32(B_TAB));

    // A key can also be aimed at a window that does not have the focus.
    ASSERT_TRUE(server.InjectKey(B_ENTER, 0, front));
    // The 'w' from before and this Enter; the Tab went to the back window.
    EXPECT_EQ(frontSink.Of(Kind::KeyDown).size(), 2u);

    // A press outside every window leaves the focus where it was.
    server.InjectMouseDown({20, 20});
    server.InjectMouseUp({20, 20});
    EXPECT_EQ(server.FocusedWindow(), back);

    // Raising also gives the focus, without any press.
    server.Raise(front);
    EXPECT_EQ(server.FocusedWindow(), front);

    // Closing the focused window hands the focus to the one on top.
    server.CloseWindow(front);
    EXPECT_EQ(server.FocusedWindow(), back);
    server.CloseWindow(back);
    EXPECT_FALSE(server.InjectKey(B_SPACE));
}

TEST_F(HeadlessInput, ClosingThePressedWindowEndsItsGestureQuietly) {
    server.InjectMouseDown({150, 150});
    // Closed with the button still down, so the gesture is left without a window.
    server.CloseWindow(back);
    server.InjectMouseMoved({250, 250});
    server.InjectMouseUp({250, 250});
    // The release belonged to the closed window's gesture; the front window hears only moves.
    EXPECT_TRUE(frontSink.Of(Kind::MouseDown).empty());
    EXPECT_TRUE(frontSink.Of(Kind::MouseUp).empty());
    // The count of one below rules out that the move to (250, 250), made during the closed
    // window's gesture, was delivered as well as this one.
    server.InjectMouseMoved({260, 260});
    EXPECT_EQ(frontSink.Of(Kind::MouseMoved).size(), 1u);
}

} // namespace
} // namespace platform
