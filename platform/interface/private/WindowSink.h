// SPDX-License-Identifier: MIT
#pragma once

// Turns a native window's events into messages in its window's queue.
//
// Threads: the display server calls HandleNativeEvent() on its input thread; the window's
// thread sets the content frame when it moves the window. It only posts (never blocking,
// never taking the window's lock), and its own small mutex guards the content frame.

#include "platform/app/Messenger.h"
#include "platform/server/DisplayServer.h"

#include <mutex>

namespace platform {

// The window's own message codes, besides the app kit's input codes.
enum : uint32 {
    // The native frame changed from outside: "frame" (BRect, screen pixels).
    B_NATIVE_FRAME_CHANGED = 'MNFC',
    // The native window was destroyed from outside.
    B_NATIVE_WINDOW_LOST = 'MNWL',
    // Draw what has been invalidated.
    B_WINDOW_UPDATE = 'MWUP',
    // Answer when everything before it has been handled: "ticket" (int64).
    B_WINDOW_ROUND_TRIP = 'MWRT',
};

class WindowSink final : public NativeEventSink {
public:
    // `closable`: the window has a close box, so CloseRequested asks it to quit. `border`:
    // the platform's frame between the native window's edge and the content.
    WindowSink(BMessenger window, bool closable, int32 border);

    // Where the native window is, in screen pixels.
    void SetNativeFrame(const IntRect& frame);
    // The content area in screen pixels.
    IntRect ContentFrame() const;

    void HandleNativeEvent(const NativeEvent& event) override;

private:
    void PostMouse(uint32 what, const NativeEvent& event);
    void PostDrop(const NativeEvent& event);

    const BMessenger fWindow;
    const bool fClosable;
    const int32 fBorder;
    mutable std::mutex fMutex;
    IntRect fContent;
};

} // namespace platform
