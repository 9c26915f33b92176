// SPDX-License-Identifier: MIT
#pragma once

// A single-line text field, with an optional label to its left (up to the divider).
//
// Keys, while it has the keyboard focus: typing replaces the selection; Backspace and Delete
// remove it or one character; Left, Right, Home and End move the caret, with Shift they select;
// Ctrl+A selects everything, Ctrl+C copies the selection to the clipboard, Ctrl+X cuts it and
// Ctrl+V pastes the clipboard's first line. Enter sends the control's message. The mouse puts
// the caret, a drag selects, Shift with a click extends the selection. A text wider than the
// field scrolls so that the caret stays in view.
//
// The modification message, when set, is sent after every change the user makes.
//
// Threads: as BControl. A paste reads the clipboard without waiting: its answer comes back to
// the control as a message, on the window's thread, and is put where the caret is by then.

#include "platform/interface/Control.h"

#include <memory>
#include <string>

namespace platform {
class TextEditing;
}

class BTextControl : public BControl {
public:
    // Takes ownership of `message`; `label` may be null (the field then fills the frame).
    BTextControl(BRect frame, const char* name, const char* label, const char* initialText,
                 BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                 uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BTextControl() override;

    const char* Text() const;
    // The whole text, with the caret at its end and nothing selected; sends nothing.
    void SetText(const char* text);
    // Byte offsets; the selection runs from `start` to `end`, with the caret at `end`.
    void Select(int32 start, int32 end);
    void GetSelection(int32* start, int32* end) const;
    void SelectAll();
    // Where the caret is, as a byte offset.
    int32 CaretOffset() const;

    // The field starts this far from the control's left edge; the label lies before it.
    void SetDivider(float position);
    float Divider() const { return fDivider; }

    // Takes ownership; null sends nothing on changes.
    void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const { return fModificationMessage.get(); }

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    bool EditsText() const override { return IsEnabled(); }
    void MessageReceived(BMessage* message) override;
    void MakeFocus(bool focus = true) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    BRect FieldRect() const;
    // The text's left edge in view coordinates, the field's scroll taken into account.
    float TextLeft() const;
    int32 OffsetAt(float x) const;
    float XOf(int32 offset) const;
    void KeepCaretVisible();
    uint32 CurrentModifiers() const;
    bool HandleCommandKey(char key);
    void RequestPaste();
    // After an edit by the user: scrolled, redrawn, the modification message sent.
    void Edited(bool changed);

    std::unique_ptr<platform::TextEditing> fEditing;
    std::unique_ptr<BMessage> fModificationMessage;
    float fDivider = 0;
    // How far the text is scrolled to the left inside the field, in pixels.
    float fScroll = 0;
    bool fSelecting = false;
};
