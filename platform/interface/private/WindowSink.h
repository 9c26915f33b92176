// SPDX-License-Identifier: MIT
#pragma once

// Turns a native window's events into messages in its window's queue. The events are in the
// screen's device pixels; the messages in logical ones (DeviceScale.h): a pointer's position is
// the logical pixel that holds it, counted from the window's content, and a frame from outside
// is rounded down to whole logical pixels.
//
// Threads: the display server calls HandleNativeEvent() on its input thread; the window's
// thread sets the content frame when it moves the window. It only posts (never blocking,
// never taking the window's lock), and its own small mutex guards the content frame and the
// scale.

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

    // The device scale, set before the native window opens.
    void SetScale(int32 scale);
    int32 Scale() const;
    // Where the native window is, in the screen's device pixels.
    void SetNativeFrame(const IntRect& frame);
    // The content area in the screen's device pixels.
    IntRect ContentFrame() const;
    // A device point of the screen in logical screen coordinates, as this window's input has
    // it.
    BPoint LogicalScreenPoint(BPoint device) const;

    void HandleNativeEvent(const NativeEvent& event) override;

private:
    struct Place {
        // In the window's coordinates, and in the screen's (logical both).
        BPoint where;
        BPoint screen;
    };
    Place PlaceOf(BPoint device) const;
    void PostMouse(uint32 what, const NativeEvent& event);
    void PostDrop(const NativeEvent& event);

    const BMessenger fWindow;
    const bool fClosable;
    const int32 fBorder;
    mutable std::mutex fMutex;
    int32 fScale = 1;
    IntRect fContent;
};

} // namespace platform
