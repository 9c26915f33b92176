// SPDX-License-Identifier: MIT
#pragma once

// The display server: native windows, their pixels and the user's input.
//
// One process-wide instance, started once, before the first window opens, with either the SDL2
// backend (the shipped program) or the headless one (tests). The SDL2 backend runs its own
// thread, which owns every native resource; the headless one hands input to the sinks on the
// thread that injects it. Neither ever calls system code or takes a looper lock: input goes to
// the windows' sinks, which only post to their window's queue. So any thread may call the
// server and wait for it, and a window thread's calls never wait for another window's thread.
// Once the application begins to quit, no wait for the display lasts longer than a bound.

#include "platform/render/PixelBuffer.h"
#include "platform/server/DisplayClipboard.h"
#include "platform/server/DroppedItems.h"
#include "platform/server/NativeWindowId.h"
#include "platform/server/WindowIcon.h"
#include "platform/support/SupportDefs.h"
#include "platform/values/Point.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct NativeWindowSettings {
    // The native window's area in screen pixels, both edges included.
    IntRect frame;
    std::string title;
    // The application's signature, from which the desktop's class for the window (X11
    // WM_CLASS) is made (DesktopClass.h).
    std::string windowClass;
    // false: no decorations from the desktop at all (the caller draws any border it wants).
    bool decorated = true;
    bool resizable = true;
};

enum class NativeEventKind {
    MouseDown,
    MouseUp,
    MouseMoved,
    // The wheel turned: `wheel` holds the notches.
    MouseWheel,
    KeyDown,
    // The user asked to close the window (its close box).
    CloseRequested,
    // The window's frame changed from outside (the user or the desktop resized or moved it).
    FrameChanged,
    // The native window is gone, destroyed from outside; treat it as closed.
    Lost,
    FocusGained,
    FocusLost,
    // Files or text were dropped at `screenPoint`: `dropped` holds them.
    Dropped,
};

struct NativeEvent {
    NativeEventKind kind;
    // Mouse events: the pointer in screen coordinates, and the buttons held after the event
    // (primary 1, secondary 2, tertiary 4).
    BPoint screenPoint;
    uint32 buttons = 0;
    // Mouse down: 1 for a single click, 2 for a double click, ...
    int32 clicks = 1;
    // Mouse wheel: notches turned across (positive to the right) and down (positive towards
    // the user, which scrolls down).
    BPoint wheel;
    // Key and mouse events: B_SHIFT_KEY, B_CONTROL_KEY, ...
    uint32 modifiers = 0;
    // Key down: a key code of InputDefs.h (B_TAB, B_ENTER, ...) or the Unicode character.
    uint32 key = 0;
    // Key down: the digit 0 to 9 that the key's place carries, on the top row or the keypad,
    // whatever character the layout gives it; -1 for any other key.
    int32 positionDigit = -1;
    // Key down, in a window that takes text (DisplayServer::SetTakesText): what the key typed
    // in UTF-8, with Shift and the keyboard's layout ("!" where `key` is '1'); empty for a key
    // that types nothing, with Ctrl or Alt held, and in other windows.
    std::string typed;
    // FrameChanged: the new native frame.
    IntRect frame;
    // Dropped: what was dropped.
    DroppedItems dropped;
    bigtime_t when = 0;
};

// Receives one native window's events, one at a time, on the thread that delivers input, with
// the server's input lock held. Implementations must return promptly and must not call the
// server: they post to their window's queue and nothing else.
class NativeEventSink {
public:
    virtual void HandleNativeEvent(const NativeEvent& event) = 0;

protected:
    ~NativeEventSink() = default;
};

struct PointerState {
    BPoint screenPoint;
    uint32 buttons = 0;
};

class DisplayServer {
public:
    // How long a display may take to answer once quitting has begun.
    static constexpr std::chrono::seconds kQuitAnswerBound{2};

    // Selects the headless backend for this process; call before Start().
    static void UseHeadless();
    // Selects the SDL2 backend on SDL's dummy video driver, which needs no display (and has no
    // X11 side), for tests of that backend; call before Start(). The program always runs on X11.
    static void UseSdlWithoutDisplay();
    // Starts the chosen backend once; later calls return the first result. On failure, writes
    // nothing and returns an error with a one-line reason in *reason.
    static status_t Start(std::string* reason);
    // The running server, or null before a successful Start().
    static DisplayServer* Get();

    // The application has begun to quit (any thread; the first call counts). Until now a call
    // that waits for the display's answer waits as long as the display takes; from now on a
    // display that gives a call no answer within kQuitAnswerBound (counted from now for a call
    // already waiting) no longer holds the process: it ends with status 1 and a line on
    // standard error.
    static void BeginQuitting();

    virtual ~DisplayServer() = default;

    // The main screen's area in pixels.
    virtual IntRect ScreenFrame() = 0;

    // The device scale (DeviceScaleChoice.h): every frame, point and pixel buffer this server
    // takes or gives is in the screen's own pixels, and one pixel of the program's is this many
    // of them across and down. Chosen when the server starts and fixed from then on (the
    // headless server's may be set by a test while no window is open).
    virtual int32 Scale() = 0;

    // The application's icons, in the sizes it has, for every window opened from now on.
    virtual void SetWindowIcons(std::vector<WindowIcon> icons) = 0;

    // Opens and shows a native window; its events go to sink until CloseWindow() returns.
    // Returns a positive id, or a negative error.
    virtual NativeWindowId OpenWindow(const NativeWindowSettings& settings,
                                      NativeEventSink* sink) = 0;
    // Closes the window. Once this returns, its sink is never called again.
    virtual void CloseWindow(NativeWindowId window) = 0;
    virtual void SetTitle(NativeWindowId window, const std::string& title) = 0;
    virtual void SetFrame(NativeWindowId window, const IntRect& frame) = 0;
    virtual void Raise(NativeWindowId window) = 0;

    // Copies `area` of `pixels` (the window's whole surface, as large as its frame) to the
    // window. Returns once copied, without waiting for the screen.
    virtual void Present(NativeWindowId window, const PixelBuffer& pixels, const IntRect& area) = 0;

    // The pointer and buttons as they are now.
    virtual PointerState CurrentPointer() = 0;

    // Whether the keys typed into the window come with their text (NativeEvent::typed): on
    // while a text field has its focus. Off, keys reach it as they always did, and no input
    // method of the desktop sees them. Any thread; never waits.
    virtual void SetTakesText(NativeWindowId window, bool takes) = 0;

    // The desktop's clipboard, for the server's whole life.
    virtual DisplayClipboard& Clipboard() = 0;

    // How other programs of the desktop name the window ("x11:" and its X id in hex), for a
    // dialog of theirs to stand over it; empty where they cannot. Any thread; never waits.
    virtual std::string ExternalWindowHandle(NativeWindowId window) = 0;

protected:
    // No wait for the display's answer lasts longer than `bound` from now on.
    virtual void SetAnswerBound(std::chrono::steady_clock::duration bound) = 0;
    // What a wait that gave up does: says so on standard error and ends the process.
    [[noreturn]] static void EndWithoutAnswer();
};

} // namespace platform
