// SPDX-License-Identifier: MIT
#pragma once

// Where the windows stand on the screen and where input goes. Both backends route their input
// through it, so the same gestures reach the same sinks on either.
//
// A press goes to the top-most window under the point, which then gets every mouse event until
// all buttons are up (capture), with positions also outside it. With no button held, moves go
// to the window under the pointer; the window the pointer leaves gets one last move at the new,
// outside position. The window that got the last press, the newest window, or the one raised
// last has the keyboard focus (and, when the focus follows the pointer, the one entered last).
//
// Threads: any thread may call it. One mutex guards all of it and is held while a sink runs, so
// once RemoveWindow() returns that window's sink is never called again, and a pointer change
// seen in Pointer() has already been handed to its sink. Sinks must not call back into it.

#include "platform/server/DisplayServer.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StackedWindow {
    NativeWindowId id;
    IntRect frame;
};

class InputRouter {
public:
    InputRouter() = default;
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Without a window manager the focus goes to the window the pointer enters, while no
    // button is held.
    void SetFocusFollowsPointer(bool follows);

    // Puts the window on top of the others and gives it the focus.
    void AddWindow(NativeWindowId id, const IntRect& frame, NativeEventSink* sink);
    // Once this returns, the window's sink is never called again. False for an unknown window.
    bool RemoveWindow(NativeWindowId id);
    // The native window is gone: its sink gets Lost, then the window is removed.
    bool LoseWindow(NativeWindowId id);

    // A frame set by the program itself: the sink hears nothing of it.
    bool SetFrame(NativeWindowId id, const IntRect& frame);
    // A frame changed by the user or the desktop: the sink gets FrameChanged if it differs.
    bool ChangeFrameFromOutside(NativeWindowId id, const IntRect& frame);
    // Brings the window to the top and gives it the focus.
    bool Raise(NativeWindowId id);
    bool SetFocus(NativeWindowId id);
    bool RequestClose(NativeWindowId id);

    // `pressed` and `released` are the buttons that changed; the others stay as they were.
    void MouseDown(BPoint where, uint32 pressed, uint32 modifiers);
    void MouseUp(BPoint where, uint32 released, uint32 modifiers);
    void MouseMoved(BPoint where, uint32 modifiers);
    // To the window that has the press while a button is held, else to the one under the
    // pointer; `notches` as in NativeEvent::wheel.
    void MouseWheel(BPoint where, BPoint notches, uint32 modifiers);
    // To `target`, or to the focused window when it is 0. False when no window took it.
    // `positionDigit` and `typed` as in NativeEvent.
    bool KeyDown(uint32 key, uint32 modifiers, NativeWindowId target = 0, int32 positionDigit = -1,
                 std::string typed = {});
    // To `target`, or to the top-most window under the point when it is 0. False when no
    // window took it.
    bool Drop(BPoint where, DroppedItems items, NativeWindowId target = 0);

    PointerState Pointer();
    NativeWindowId Focus();
    std::optional<IntRect> Frame(NativeWindowId id);
    // Bottom to top.
    std::vector<StackedWindow> Stack();

private:
    struct Window {
        NativeWindowId id;
        IntRect frame;
        NativeEventSink* sink;
    };

    Window* Find(NativeWindowId id);
    Window* TopmostAt(BPoint where);
    NativeEvent MouseEvent(NativeEventKind kind, BPoint where, uint32 modifiers) const;
    void Send(NativeWindowId id, NativeEvent event);
    void MoveFocus(NativeWindowId id);
    void Hover(BPoint where, uint32 modifiers);
    int32 CountClick(BPoint where, uint32 pressed, bigtime_t when);
    void Forget(NativeWindowId id);

    std::mutex fLock;
    bool fFocusFollowsPointer = false;
    std::vector<Window> fStack;
    PointerState fPointer;
    // The window that got the press while any button is held; 0 if the press hit no window.
    NativeWindowId fCapture = 0;
    // The window that got the last move with no button held.
    NativeWindowId fHover = 0;
    NativeWindowId fFocus = 0;
    uint32 fLastPressButtons = 0;
    BPoint fLastPressPoint;
    bigtime_t fLastPressTime = 0;
    int32 fClicks = 0;
};

} // namespace platform
