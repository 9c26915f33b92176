// SPDX-License-Identifier: MIT
#include "platform/interface/Control.h"

#include "platform/app/AppDefs.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/ControlLook.h"
#include "platform/support/Errors.h"

// The invoker starts without a target, which makes Invoke() fall back to the window.
BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), BInvoker(message, nullptr),
      fNavigable((flags & B_NAVIGABLE) != 0) {
    if (label != nullptr) {
        fLabel = label;
        fHasLabel = true;
    }
    SetViewColor(platform::ControlLook::Panel());
    SetLowColor(platform::ControlLook::Panel());
}

BControl::~BControl() = default;

void BControl::SetLabel(const char* label) {
    bool hasLabel = label != nullptr;
    // The string is compared only when label is not null. A null label and an empty one count as
    // different.
    if (hasLabel == fHasLabel && (!hasLabel || fLabel == label))
        return;
    fLabel = hasLabel ? label : "";
    fHasLabel = hasLabel;
    Invalidate();
}

void BControl::SetValue(int32 value) {
    // The exchange hands back the old value in the same step, so setting the current value again
    // causes no redraw.
    if (fValue.exchange(value, std::memory_order_relaxed) != value)
        Invalidate();
}

void BControl::SetEnabled(bool enabled) {
    if (!enabled)
        SetPressed(false);
    if (fEnabled.exchange(enabled, std::memory_order_relaxed) == enabled)
        return;
    // Only a control built navigable gets the flag back, so enabling does not add others to
    // keyboard navigation.
    if (fNavigable)
        SetFlags(enabled ? Flags() | B_NAVIGABLE : Flags() & ~uint32(B_NAVIGABLE));
    if (!enabled) {
        // Disabling in mid-press cancels it: the later release finds no tracking and is not a
        // click.
        fTracking = false;
        if (IsFocus())
            MakeFocus(false);
    }
    Invalidate();
}

status_t BControl::Invoke(BMessage* message) {
    // A target that was set but has since gone is still used, and its error returned; the message
    // is not diverted to the window.
    if (HasTarget())
        return BInvoker::Invoke(message);
    const BMessage* toSend = message != nullptr ? message : Message();
    if (toSend == nullptr)
        return B_BAD_VALUE;
    BWindow* window = Window();
    return window != nullptr ? window->PostMessage(toSend) : B_BAD_PORT_ID;
}

void BControl::AttachedToWindow() {
    if (BView* parent = Parent()) {
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
    BView::AttachedToWindow();
}

void BControl::MakeFocus(bool focus) {
    BView::MakeFocus(focus);
    // Also when called by the base for the view losing the focus to another.
    Invalidate();
}

bool BControl::PrimaryButtonDown() const {
    BWindow* window = Window();
    const BMessage* message = window != nullptr ? window->CurrentMessage() : nullptr;
    if (message == nullptr || (message->what != B_MOUSE_DOWN && message->what != B_MOUSE_UP &&
                               message->what != B_MOUSE_MOVED))
        return true;
    // A mouse message without a "buttons" field counts as no button down.
    return (uint32(message->GetInt32("buttons", 0)) & B_PRIMARY_MOUSE_BUTTON) != 0;
}

void BControl::BeginPress() {
    if (!IsEnabled() || fTracking || !PrimaryButtonDown())
        return;
    fTracking = true;
    SetPressed(true);
}

void BControl::FollowPress(BPoint where) {
    if (fTracking)
        SetPressed(Bounds().Contains(where));
}

bool BControl::EndPress(BPoint where) {
    // The release of another button does not end the press while the primary one is held.
    if (!fTracking || PrimaryButtonDown())
        return false;
    fTracking = false;
    SetPressed(false);
    return Bounds().Contains(where);
}

void BControl::SetPressed(bool pressed) {
    if (pressed == fPressed)
        return;
    fPressed = pressed;
    Invalidate();
}

bool BControl::IsActivationKey(const char* bytes, int32 numBytes) const {
    return IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER);
}

bool BControl::ShowsFocus() const {
    return IsFocus() && IsEnabled();
}
