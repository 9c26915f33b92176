// SPDX-License-Identifier: MIT
#include "platform/interface/private/WindowSink.h"

#include "platform/app/AppDefs.h"
#include "platform/render/DeviceScale.h"

namespace platform {

namespace {

// The UTF-8 bytes of a key code: the control codes of InterfaceDefs.h are single bytes.
std::string utf8_of(uint32 key) {
    std::string bytes;
    // The ranges are those of one to four UTF-8 bytes: 0x20ac is below 0x10000 and becomes e2 82
    // ac. A key above 0x10ffff yields no bytes, and its message still goes out with an empty
    // string.
    if (key < 0x80) {
        bytes += char(key);
    } else if (key < 0x800) {
        bytes += char(0xc0 | (key >> 6));
        bytes += char(0x80 | (key & 0x3f));
    } else if (key < 0x10000) {
        bytes += char(0xe0 | (key >> 12));
        bytes += char(0x80 | ((key >> 6) & 0x3f));
        bytes += char(0x80 | (key & 0x3f));
    } else if (key <= 0x10ffff) {
        bytes += char(0xf0 | (key >> 18));
        bytes += char(0x80 | ((key >> 12) & 0x3f));
        bytes += char(0x80 | ((key >> 6) & 0x3f));
        bytes += char(0x80 | (key & 0x3f));
    }
    return bytes;
}

BRect rect_of(const IntRect& rect) {
    return BRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
}

} // namespace

WindowSink::WindowSink(BMessenger window, bool closable, int32 border)
    : fWindow(std::move(window)), fClosable(closable), fBorder(border) {}

void WindowSink::SetScale(int32 scale) {
    std::lock_guard lock(fMutex);
    fScale = scale;
}

int32 WindowSink::Scale() const {
    std::lock_guard lock(fMutex);
    return fScale;
}

void WindowSink::SetNativeFrame(const IntRect& frame) {
    std::lock_guard lock(fMutex);
    const int32 border = fBorder * fScale;
    fContent = {frame.left + border, frame.top + border, frame.right - border,
                frame.bottom - border};
}

IntRect WindowSink::ContentFrame() const {
    std::lock_guard lock(fMutex);
    return fContent;
}

BPoint WindowSink::LogicalScreenPoint(BPoint device) const {
    return PlaceOf(device).screen;
}

// Counted from the content's edge, which stands on a logical pixel's edge wherever a window
// manager put the window.
WindowSink::Place WindowSink::PlaceOf(BPoint device) const {
    std::lock_guard lock(fMutex);
    const BPoint origin(float(fContent.left), float(fContent.top));
    if (fScale == 1)
        return {device - origin, device};
    const BPoint screen = logical_point_of(device, fContent.left, fContent.top, fScale);
    const BPoint logicalOrigin(float(floor_divide(fContent.left, fScale)),
                               float(floor_divide(fContent.top, fScale)));
    return {screen - logicalOrigin, screen};
}

void WindowSink::HandleNativeEvent(const NativeEvent& event) {
    switch (event.kind) {
    case NativeEventKind::MouseDown:
        PostMouse(B_MOUSE_DOWN, event);
        break;
    case NativeEventKind::MouseUp:
        PostMouse(B_MOUSE_UP, event);
        break;
    case NativeEventKind::MouseMoved:
        PostMouse(B_MOUSE_MOVED, event);
        break;
    case NativeEventKind::MouseWheel: {
        BMessage message(B_MOUSE_WHEEL_CHANGED);
        message.AddPoint("screen_where", PlaceOf(event.screenPoint).screen);
        message.AddInt32("modifiers", int32(event.modifiers));
        message.AddFloat("be:wheel_delta_x", event.wheel.x);
        message.AddFloat("be:wheel_delta_y", event.wheel.y);
        message.AddInt64("when", event.when);
        fWindow.SendMessage(message);
        break;
    }
    case NativeEventKind::KeyDown: {
        BMessage message(B_KEY_DOWN);
        message.AddInt32("key", int32(event.key));
        message.AddInt32("modifiers", int32(event.modifiers));
        message.AddString("bytes", event.typed.empty() ? utf8_of(event.key) : event.typed);
        if (event.positionDigit >= 0)
            message.AddInt32("be:key_digit", event.positionDigit);
        message.AddInt64("when", event.when);
        fWindow.SendMessage(message);
        break;
    }
    case NativeEventKind::CloseRequested:
        if (fClosable)
            fWindow.SendMessage(B_QUIT_REQUESTED);
        break;
    case NativeEventKind::FrameChanged: {
        // Later input is measured from the new frame at once, before the window hears of it.
        SetNativeFrame(event.frame);
        BMessage message(B_NATIVE_FRAME_CHANGED);
        message.AddRect("frame", rect_of(logical_rect_of(event.frame, Scale())));
        fWindow.SendMessage(message);
        break;
    }
    case NativeEventKind::Lost:
        fWindow.SendMessage(B_NATIVE_WINDOW_LOST);
        break;
    case NativeEventKind::Dropped:
        PostDrop(event);
        break;
    case NativeEventKind::FocusGained:
    case NativeEventKind::FocusLost: {
        BMessage message(B_WINDOW_ACTIVATED);
        message.AddBool("active", event.kind == NativeEventKind::FocusGained);
        fWindow.SendMessage(message);
        break;
    }
    }
}

void WindowSink::PostDrop(const NativeEvent& event) {
    const Place place = PlaceOf(event.screenPoint);
    BMessage message(B_SIMPLE_DATA);
    message.AddPoint("where", place.where);
    message.AddPoint("screen_where", place.screen);
    for (const std::string& path : event.dropped.paths)
        message.AddString("path", path);
    // A file of another machine: its URI, and the host it names.
    for (const ElsewhereFile& file : event.dropped.elsewhere) {
        message.AddString("elsewhere", file.uri);
        message.AddString("elsewhere host", file.host);
    }
    if (event.dropped.paths.empty() && event.dropped.elsewhere.empty())
        message.AddString("text/plain", event.dropped.text);
    message.AddInt64("when", event.when);
    fWindow.SendMessage(message);
}

void WindowSink::PostMouse(uint32 what, const NativeEvent& event) {
    const Place place = PlaceOf(event.screenPoint);
    BMessage message(what);
    message.AddPoint("where", place.where);
    message.AddPoint("screen_where", place.screen);
    message.AddInt32("buttons", int32(event.buttons));
    message.AddInt32("modifiers", int32(event.modifiers));
    message.AddInt64("when", event.when);
    if (what == B_MOUSE_DOWN)
        message.AddInt32("clicks", event.clicks);
    fWindow.SendMessage(message);
}

} // namespace platform
