// SPDX-License-Identifier: MIT
#pragma once

// The display server in memory, for tests: windows with their frames, stacking order and
// presented pixels, a settable screen, and input injected at screen coordinates, routed as the
// SDL2 backend routes it.
//
// What it supports: a clipboard in memory (MemoryClipboard, which a test can make unreadable or
// slow), drops injected with their point, the wheel, and the icons kept for a test to read. It
// lacks what needs another program: pieces (INCR), as nothing is transferred, and the hand-over
// to a clipboard manager, which returns at once.
//
// Threads: every call may come from any thread. Injected events are handed to the sinks on the
// injecting thread before the call returns (serialised by the router's lock); Present() and the
// pixel read-backs share a second lock and never wait for a sink.

#include "platform/server/AnswerWait.h"
#include "platform/server/DisplayServer.h"
#include "platform/server/InputRouter.h"
#include "platform/server/headless/MemoryClipboard.h"
#include "platform/values/InputDefs.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class HeadlessServer final : public DisplayServer {
public:
    // The screen where no window covers it, and a window before anything is presented to it.
    static constexpr uint32 B_SCREEN_BACKGROUND = 0x00305070;
    static constexpr uint32 B_UNPRESENTED_PIXEL = 0x00ffffff;

    struct WindowInfo {
        NativeWindowId id;
        std::string title;
        IntRect frame;
        NativeWindowSettings settings;
    };

    HeadlessServer();

    // The running server when the headless backend was started, otherwise null.
    static HeadlessServer* Get();

    IntRect ScreenFrame() override;
    int32 Scale() override { return fScale.load(); }
    void SetWindowIcons(std::vector<WindowIcon> icons) override;
    NativeWindowId OpenWindow(const NativeWindowSettings& settings, NativeEventSink* sink) override;
    void CloseWindow(NativeWindowId window) override;
    void SetTitle(NativeWindowId window, const std::string& title) override;
    void SetFrame(NativeWindowId window, const IntRect& frame) override;
    void Raise(NativeWindowId window) override;
    void Present(NativeWindowId window, const PixelBuffer& pixels, const IntRect& area) override;
    PointerState CurrentPointer() override;
    void SetTakesText(NativeWindowId window, bool takes) override;
    DisplayClipboard& Clipboard() override { return fClipboard; }
    // No other program sees the headless windows.
    std::string ExternalWindowHandle(NativeWindowId) override { return {}; }

    // Test controls.
    // The clipboard, with what a test needs to play the desktop's other programs.
    MemoryClipboard& ClipboardInMemory() { return fClipboard; }
    // What a user's drop at `where` does: to the top-most window there; false if none is.
    bool InjectDrop(BPoint where, DroppedItems items);
    void SetScreenFrame(const IntRect& frame);
    // The device scale, 1 unless a test sets it, while no window is open (the windows take it
    // as they open). False, changing nothing, with a window open or a scale outside 1 to 4.
    bool SetScale(int32 scale);
    // A stalled server answers nothing, as an X server that was stopped: every call that waits
    // for the display's answer (the screen's frame, opening, closing, retitling, moving or
    // raising a window) waits until it is no longer stalled, or, once quitting has begun, until
    // the bound passes, which ends the process as on the SDL2 backend. Input and pixels go on.
    void SetStalled(bool stalled);
    // The open windows, bottom to top.
    std::vector<WindowInfo> Windows();
    NativeWindowId FocusedWindow();
    // The icons the windows carry.
    std::vector<WindowIcon> WindowIcons();

    // `buttons` are those pressed or released by the event; the others stay as they were.
    void InjectMouseDown(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON,
                         uint32 modifiers = 0);
    void InjectMouseMoved(BPoint where, uint32 modifiers = 0);
    void InjectMouseUp(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, uint32 modifiers = 0);
    void InjectMouseWheel(BPoint where, BPoint notches, uint32 modifiers = 0);
    // To the focused window, or to `window`; false if there is no such window. `typed` is what
    // the key typed, as the SDL2 backend gives it in a window that takes text.
    bool InjectKey(uint32 key, uint32 modifiers = 0, NativeWindowId window = 0,
                   int32 positionDigit = -1, std::string typed = {});
    // What the window last said through SetTakesText (false for an unknown window).
    bool TakesText(NativeWindowId window);
    // What the close box, the user's resizing or moving, and a destruction from outside do.
    bool RequestClose(NativeWindowId window);
    bool ChangeFrameAsUser(NativeWindowId window, const IntRect& frame);
    bool DestroyFromOutside(NativeWindowId window);

    std::optional<PixelBuffer> WindowPixels(NativeWindowId window);
    // The windows composed in stacking order over the background.
    PixelBuffer ScreenPixels();

protected:
    void SetAnswerBound(std::chrono::steady_clock::duration bound) override;

private:
    struct Window {
        NativeWindowSettings settings;
        PixelBuffer pixels;
        bool takesText = false;
    };

    void ResizePixels(NativeWindowId window, const IntRect& frame);
    // Returns at once unless stalled.
    void WaitForAnswer();

    InputRouter fRouter;
    MemoryClipboard fClipboard;
    // Guards everything below; never held while the router's lock is taken.
    std::mutex fLock;
    IntRect fScreen{0, 0, 1023, 767};
    std::vector<WindowIcon> fIcons;
    std::map<NativeWindowId, Window> fWindows;
    NativeWindowId fNextId = 1;
    std::atomic<int32> fScale{1};
    AnswerWait fAnswers;
    // Guarded by fAnswers.
    bool fStalled = false;
};

} // namespace platform
