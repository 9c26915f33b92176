// SPDX-License-Identifier: MIT
#pragma once

// Driving windows on the headless display server, for tests: start the server, give input at
// screen coordinates, wait until the windows have caught up, and read or save their pixels.
// The desktop's file chooser is turned off with it: no test reaches a real portal.
//
// The screen's coordinates and pixels are its own, device pixels: with a device scale above 1
// a window of logical frame (100, 100, 700, 700) covers (200, 200, 1401, 1401) at scale 2, input
// is given where a user's pointer would be on that screen, and the pixels read are the
// screen's. At scale 1 both are the windows' logical ones.
//
// Threads: meant for the test's own thread. Input is handed to the windows' queues before each
// call returns; Settle() then waits for the windows' threads. None of it takes a window's
// lock, so it may be used while a window's thread is inside a hook.

#include "platform/interface/InterfaceDefs.h"
#include "platform/render/PixelBuffer.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/Rect.h"

#include <functional>
#include <optional>
#include <vector>

class BMessenger;
class BWindow;

namespace platform::testing {

inline constexpr bigtime_t B_DEFAULT_TEST_TIMEOUT = 5'000'000;

class HeadlessDisplay {
public:
    // Selects the headless backend and starts it with a screen of that size (device pixels) and
    // device scale, before the test builds its BApplication (which then finds the server
    // running).
    explicit HeadlessDisplay(int32 width = 1024, int32 height = 768, int32 scale = 1);
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    HeadlessServer& Server() { return *fServer; }

    // --- Waiting
    // Waits until every window has handled everything posted to it before the call, and what
    // that caused (messages and updates, also from one window to another): round trips
    // through all windows until one finds that none of them handled anything since the last.
    // False on time-out, as when something keeps a window busy.
    bool Settle(bigtime_t timeout = B_DEFAULT_TEST_TIMEOUT);
    // Checks the condition every millisecond until it holds; false on time-out.
    static bool WaitUntil(const std::function<bool()>& condition,
                          bigtime_t timeout = B_DEFAULT_TEST_TIMEOUT);

    // --- Input, at screen coordinates
    void MoveMouse(BPoint where);
    void Press(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON);
    void Release(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON);
    // Moves there, presses and releases.
    void Click(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON);
    // Presses at `from`, moves to `to` in `steps` even steps, releases there.
    void Drag(BPoint from, BPoint to, int32 steps = 8, uint32 buttons = B_PRIMARY_MOUSE_BUTTON);
    // Turns the wheel with the pointer there, by notches across and down (positive down).
    void TurnWheel(BPoint where, BPoint notches, uint32 modifiers = 0);
    // To the window with the keyboard focus, or to `window`. `positionDigit`: the digit that
    // the key's place on the keyboard carries, or -1 (platform/server/DisplayServer.h).
    bool TypeKey(uint32 key, uint32 modifiers = 0, BWindow* window = nullptr,
                 int32 positionDigit = -1);
    // What the user's close box, the user's resizing (to a content frame, in the screen's
    // pixels) and a destruction from outside do to the window's native window.
    bool ClickCloseBox(BWindow* window);
    bool ResizeAsUser(BWindow* window, BRect contentFrame);
    bool DestroyFromOutside(BWindow* window);

    // --- Windows, also those the test did not make itself
    // Every window alive, oldest first.
    static std::vector<BMessenger> Windows();
    // The window behind the messenger, locked, while it exists; null, holding nothing, once it
    // is gone. The caller unlocks it.
    static BWindow* LockWindow(const BMessenger& window);
    // The screen point of a native window's content, inside the frame the platform draws
    // around undecorated windows.
    static BPoint ContentOrigin(const HeadlessServer::WindowInfo& window);

    // --- Pixels
    PixelBuffer ScreenPixels();
    rgb_color ScreenPixel(BPoint where);
    // The window's content, without the frame the platform draws around some windows.
    std::optional<PixelBuffer> WindowPixels(BWindow* window);
    // A pixel of the window's content, counted in the screen's pixels from the content's
    // left-top (window coordinates at scale 1); magenta if there is none.
    rgb_color WindowPixel(BWindow* window, BPoint where);
    // As PNG files, to look at.
    status_t SaveScreen(const char* path);
    status_t SaveWindow(BWindow* window, const char* path);

private:
    // The platform's frame around a window, in the screen's pixels.
    int32 DeviceBorder(BWindow* window) const;

    HeadlessServer* fServer;
};

// Pixels compared as colours, alpha aside.
inline bool same_color(rgb_color a, rgb_color b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace platform::testing
