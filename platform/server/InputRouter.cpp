// SPDX-License-Identifier: MIT
#include "platform/server/InputRouter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Two presses of the same buttons this close in time and place make a double click.
constexpr bigtime_t kDoubleClickTime = 500000;
constexpr float kDoubleClickDistance = 4.0f;

// Microseconds on a steady clock, so setting the system time cannot upset the double-click test.
// Only differences between two values mean anything.
bigtime_t now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

NativeEvent event_of(NativeEventKind kind) {
    NativeEvent event;
    event.kind = kind;
    event.when = now();
    return event;
}

// Floors instead of casting directly, which would round towards zero: -0.5 belongs to pixel -1,
// not to pixel 0.
bool contains(const IntRect& frame, BPoint where) {
    return frame.Contains(int32(std::floor(where.x)), int32(std::floor(where.y)));
}

} // namespace

void InputRouter::SetFocusFollowsPointer(bool follows) {
    std::lock_guard lock(fLock);
    fFocusFollowsPointer = follows;
}

void InputRouter::AddWindow(NativeWindowId id, const IntRect& frame, NativeEventSink* sink) {
    std::lock_guard lock(fLock);
    fStack.push_back({id, frame, sink});
    MoveFocus(id);
}

bool InputRouter::RemoveWindow(NativeWindowId id) {
    std::lock_guard lock(fLock);
    if (!Find(id))
        return false;
    // The removed window gets no event, but if it had the focus, the window now on top gets
    // FocusGained before this returns.
    Forget(id);
    return true;
}

bool InputRouter::LoseWindow(NativeWindowId id) {
    std::lock_guard lock(fLock);
    if (!Find(id))
        return false;
    NativeEvent event = event_of(NativeEventKind::Lost);
    // Must come before Forget(), since Send() looks the sink up in the stack.
    Send(id, event);
    Forget(id);
    return true;
}

bool InputRouter::SetFrame(NativeWindowId id, const IntRect& frame) {
    std::lock_guard lock(fLock);
    Window* window = Find(id);
    if (window)
        window->frame = frame;
    return window;
}

bool InputRouter::ChangeFrameFromOutside(NativeWindowId id, const IntRect& frame) {
    std::lock_guard lock(fLock);
    Window* window = Find(id);
    if (!window)
        return false;
    // An unchanged frame still counts as success; the result tells whether the window exists, not
    // whether an event was sent.
    if (window->frame == frame)
        return true;
    window->frame = frame;
    NativeEvent event = event_of(NativeEventKind::FrameChanged);
    event.frame = frame;
    Send(id, event);
    return true;
}

bool InputRouter::Raise(NativeWindowId id) {
    std::lock_guard lock(fLock);
    auto it = std::find_if(fStack.begin(), fStack.end(), [id](auto& w) { return w.id == id; });
    if (it == fStack.end())
        return false;
    // Moves the window to the end and keeps the order of the rest: raising 2 in 1, 2, 3, 4 gives
    // 1, 3, 4, 2.
    std::rotate(it, it + 1, fStack.end());
    MoveFocus(id);
    return true;
}

bool InputRouter::SetFocus(NativeWindowId id) {
    std::lock_guard lock(fLock);
    if (!Find(id))
        return false;
    MoveFocus(id);
    return true;
}

bool InputRouter::RequestClose(NativeWindowId id) {
    std::lock_guard lock(fLock);
    if (!Find(id))
        return false;
    NativeEvent event = event_of(NativeEventKind::CloseRequested);
    Send(id, event);
    return true;
}

void InputRouter::MouseDown(BPoint where, uint32 pressed, uint32 modifiers) {
    std::lock_guard lock(fLock);
    // Only the first button down chooses a window; further presses stay with it wherever the
    // pointer is. Hover() runs first, so the window gets a move to this point before the press. A
    // press on empty screen leaves fCapture at 0, and the whole drag then goes to no one.
    if (fPointer.buttons == 0) {
        Hover(where, modifiers);
        Window* target = TopmostAt(where);
        fCapture = target ? target->id : 0;
        if (target)
            MoveFocus(target->id);
    }
    NativeEvent event = MouseEvent(NativeEventKind::MouseDown, where, modifiers);
    // With 1 held and 2 pressed the event carries 3, and this full set is also what the click
    // count compares.
    event.buttons = fPointer.buttons | pressed;
    event.clicks = CountClick(where, event.buttons, event.when);
    Send(fCapture, event);
    fPointer = {where, event.buttons};
}

void InputRouter::MouseUp(BPoint where, uint32 released, uint32 modifiers) {
    std::lock_guard lock(fLock);
    NativeEvent event = MouseEvent(NativeEventKind::MouseUp, where, modifiers);
    // With 3 held and 1 released, 2 remains and the capture goes on; it ends when the set reaches
    // 0.
    event.buttons = fPointer.buttons & ~released;
    Send(fCapture, event);
    fPointer = {where, event.buttons};
    if (event.buttons == 0) {
        // The pointer may have been released over another window; the next move tells the
        // window that had the press that the pointer has left it.
        fHover = fCapture;
        fCapture = 0;
    }
}

void InputRouter::MouseMoved(BPoint where, uint32 modifiers) {
    std::lock_guard lock(fLock);
    if (fPointer.buttons != 0) {
        NativeEvent event = MouseEvent(NativeEventKind::MouseMoved, where, modifiers);
        Send(fCapture, event);
    } else {
        Hover(where, modifiers);
    }
    fPointer.screenPoint = where;
}

void InputRouter::MouseWheel(BPoint where, BPoint notches, uint32 modifiers) {
    std::lock_guard lock(fLock);
    NativeEvent event = MouseEvent(NativeEventKind::MouseWheel, where, modifiers);
    event.wheel = notches;
    // Scrolling changes neither the focus nor the stored pointer position.
    if (fPointer.buttons != 0) {
        Send(fCapture, event);
    } else if (Window* under = TopmostAt(where)) {
        Send(under->id, event);
    }
}

bool InputRouter::KeyDown(uint32 key, uint32 modifiers, NativeWindowId target, int32 positionDigit,
                          std::string typed) {
    std::lock_guard lock(fLock);
    NativeWindowId id = target != 0 ? target : fFocus;
    if (!Find(id))
        return false;
    NativeEvent event = event_of(NativeEventKind::KeyDown);
    event.key = key;
    event.positionDigit = positionDigit;
    event.modifiers = modifiers;
    event.typed = std::move(typed);
    Send(id, event);
    return true;
}

bool InputRouter::Drop(BPoint where, DroppedItems items, NativeWindowId target) {
    std::lock_guard lock(fLock);
    Window* window = target != 0 ? Find(target) : TopmostAt(where);
    if (!window)
        return false;
    NativeEvent event = event_of(NativeEventKind::Dropped);
    event.screenPoint = where;
    event.dropped = std::move(items);
    Send(window->id, event);
    return true;
}

PointerState InputRouter::Pointer() {
    std::lock_guard lock(fLock);
    return fPointer;
}

NativeWindowId InputRouter::Focus() {
    std::lock_guard lock(fLock);
    return fFocus;
}

std::optional<IntRect> InputRouter::Frame(NativeWindowId id) {
    std::lock_guard lock(fLock);
    Window* window = Find(id);
    if (!window)
        return std::nullopt;
    return window->frame;
}

std::vector<StackedWindow> InputRouter::Stack() {
    std::lock_guard lock(fLock);
    std::vector<StackedWindow> stack;
    for (const Window& window : fStack)
        stack.push_back({window.id, window.frame});
    return stack;
}

// The pointer is into fStack, so it holds only under fLock and until a window is added, removed or
// raised.
InputRouter::Window* InputRouter::Find(NativeWindowId id) {
    for (Window& window : fStack) {
        if (window.id == id)
            return &window;
    }
    return nullptr;
}

InputRouter::Window* InputRouter::TopmostAt(BPoint where) {
    for (auto it = fStack.rbegin(); it != fStack.rend(); ++it) {
        if (contains(it->frame, where))
            return &*it;
    }
    return nullptr;
}

NativeEvent InputRouter::MouseEvent(NativeEventKind kind, BPoint where, uint32 modifiers) const {
    NativeEvent event = event_of(kind);
    event.screenPoint = where;
    event.buttons = fPointer.buttons;
    event.modifiers = modifiers;
    return event;
}

void InputRouter::Send(NativeWindowId id, NativeEvent event) {
    if (Window* window = Find(id))
        window->sink->HandleNativeEvent(event);
}

void InputRouter::MoveFocus(NativeWindowId id) {
    // Without this, pressing in the focused window would send it FocusLost and FocusGained each
    // time.
    if (id == fFocus)
        return;
    NativeEvent event = event_of(NativeEventKind::FocusLost);
    Send(fFocus, event);
    fFocus = id;
    event.kind = NativeEventKind::FocusGained;
    Send(fFocus, event);
}

void InputRouter::Hover(BPoint where, uint32 modifiers) {
    Window* target = TopmostAt(where);
    NativeWindowId targetId = target ? target->id : 0;
    NativeEvent event = MouseEvent(NativeEventKind::MouseMoved, where, modifiers);
    if (targetId != fHover) {
        // Going from window 1 to 2, window 1 gets this move first, then 2 gets the one at the end.
        // Over empty screen the target is 0 and only the window left behind hears of it.
        Send(fHover, event);
        fHover = targetId;
        if (fFocusFollowsPointer && targetId != 0)
            MoveFocus(targetId);
    }
    Send(targetId, event);
}

int32 InputRouter::CountClick(BPoint where, uint32 pressed, bigtime_t when) {
    // Each press is compared with the one before, not with the first: presses at 0, 400000 and
    // 800000 in one place count 1, 2, 3, and another at 1400000 starts again at 1. The distance is
    // tested for x and y separately.
    bool again = pressed == fLastPressButtons && when - fLastPressTime <= kDoubleClickTime &&
                 std::fabs(where.x - fLastPressPoint.x) <= kDoubleClickDistance &&
                 std::fabs(where.y - fLastPressPoint.y) <= kDoubleClickDistance;
    fClicks = again ? fClicks + 1 : 1;
    fLastPressButtons = pressed;
    fLastPressPoint = where;
    fLastPressTime = when;
    return fClicks;
}

void InputRouter::Forget(NativeWindowId id) {
    // Comes first, so that the top window picked below cannot be the one being removed.
    std::erase_if(fStack, [id](const Window& window) { return window.id == id; });
    // Buttons may still be held; the rest of that drag then goes to no window instead of jumping
    // to another.
    if (fCapture == id)
        fCapture = 0;
    if (fHover == id)
        fHover = 0;
    if (fFocus == id) {
        // The desktop hands the focus to the window now on top.
        fFocus = 0;
        // fFocus is already 0, so MoveFocus() sends only FocusGained to the new top window.
        if (!fStack.empty())
            MoveFocus(fStack.back().id);
    }
}

} // namespace platform
