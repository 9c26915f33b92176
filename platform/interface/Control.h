// SPDX-License-Identifier: MIT
#pragma once

// A view the user operates to set a value, which then sends its message: the base of the
// buttons, check boxes, sliders and colour controls.
//
// Threads: a control is a view, owned by its window's thread; its hooks run there. Label(),
// SetLabel(), SetValue(), SetEnabled() and the invoker's calls are for that thread or a thread
// that holds the window's lock. Value() and IsEnabled() may be read from any thread at any
// time. Setting the value redraws the control and sends nothing; the user operating it sends
// its message (Invoke()), posted, never waiting for anyone.

#include "platform/interface/Invoker.h"
#include "platform/interface/View.h"

#include <atomic>
#include <string>

enum : int32 {
    B_CONTROL_OFF = 0,
    B_CONTROL_ON = 1,
};

class BControl : public BView, public BInvoker {
public:
    // Takes ownership of `message`; `label` may be null (no label).
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
             uint32 resizingMode, uint32 flags);
    ~BControl() override;

    // Null when the control has no label.
    const char* Label() const { return fHasLabel ? fLabel.c_str() : nullptr; }
    virtual void SetLabel(const char* label);

    int32 Value() const { return fValue.load(std::memory_order_relaxed); }
    // Redraws when the value changes; sends nothing.
    virtual void SetValue(int32 value);

    // A disabled control looks disabled, ignores the mouse and the keys, and is skipped by
    // keyboard navigation.
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled.load(std::memory_order_relaxed); }

    // With no target set, the message goes to the control's own window.
    status_t Invoke(BMessage* message = nullptr) override;

    // Takes the parent's view colour, as a control on a panel looks.
    void AttachedToWindow() override;
    void MakeFocus(bool focus = true) override;

protected:
    // While the control follows a press of the primary button.
    bool IsTracking() const { return fTracking; }
    void SetTracking(bool tracking) { fTracking = tracking; }

    // A click, for the controls that act on one (buttons, check boxes): a press of the primary
    // button over the control makes it look pressed while the pointer stays over it, and a
    // release over it is the click. The mouse hooks hand their events on; EndPress() is true
    // for the click.
    void BeginPress();
    void FollowPress(BPoint where);
    bool EndPress(BPoint where);
    // Drawn pressed: a press is under way with the pointer over the control.
    bool IsPressed() const { return fPressed; }
    // Space or Enter, which operate an enabled control that has the keyboard focus.
    bool IsActivationKey(const char* bytes, int32 numBytes) const;
    // Whether the mouse message being handled has the primary button down; true when a hook
    // is called directly, outside a mouse message.
    bool PrimaryButtonDown() const;
    // Whether to draw the focus mark: focused and enabled.
    bool ShowsFocus() const;

private:
    std::string fLabel;
    bool fHasLabel = false;
    std::atomic<int32> fValue{0};
    std::atomic<bool> fEnabled{true};
    // B_NAVIGABLE as the control was built, given back when it is enabled again.
    bool fNavigable = false;
    bool fTracking = false;
    bool fPressed = false;

    void SetPressed(bool pressed);
};
