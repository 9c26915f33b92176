// SPDX-License-Identifier: MIT
#include "platform/interface/TextControl.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Clipboard.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/ControlLook.h"
#include "platform/interface/private/TextEditing.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::ControlLook;

namespace {

// The clipboard's answer to a paste, sent to the control itself.
constexpr uint32 kPasteAnswer = 'tcpa';
constexpr float kLabelGap = 6;
// Room between the field's border and its text.
constexpr float kInset = 3;

// A pasted text is one line: what comes before its first line break.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
                           const char* initialText, BMessage* message, uint32 resizingMode,
                           uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fEditing(std::make_unique<platform::TextEditing>()) {
    fEditing->SetText(initialText != nullptr ? initialText : "");
    if (label != nullptr)
        fDivider = std::ceil(StringWidth(label)) + kLabelGap;
}

BTextControl::~BTextControl() = default;

const char* BTextControl::Text() const {
    return fEditing->Text().c_str();
}

void BTextControl::SetText(const char* text) {
    fEditing->SetText(text != nullptr ? text : "");
    fScroll = 0;
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::Select(int32 start, int32 end) {
    fEditing->Select(start, end);
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::GetSelection(int32* start, int32* end) const {
    *start = fEditing->SelectionStart();
    *end = fEditing->SelectionEnd();
}

void BTextControl::SelectAll() {
    Select(0, int32(fEditing->Text().size()));
}

int32 BTextControl::CaretOffset() const {
    return fEditing->Caret();
}

void BTextControl::SetDivider(float position) {
    fDivider = std::max(0.0f, position);
    Invalidate();
}

void BTextControl::SetModificationMessage(BMessage* message) {
    fModificationMessage.reset(message);
}

BRect BTextControl::FieldRect() const {
    BRect bounds = Bounds();
    bounds.left += fDivider;
    return bounds;
}

float BTextControl::TextLeft() const {
    return FieldRect().left + kInset - fScroll;
}

float BTextControl::XOf(int32 offset) const {
    return TextLeft() + StringWidth(fEditing->Text().substr(0, size_t(offset)).c_str());
}

// The character boundary nearest to `x`.
int32 BTextControl::OffsetAt(float x) const {
    const std::string& text = fEditing->Text();
    platform::TextEditing probe;
    probe.SetText(text);
    probe.MoveToStart(false);
    float previous = TextLeft();
    while (probe.Caret() < int32(text.size())) {
        const int32 before = probe.Caret();
        probe.MoveRight(false);
        const float next = XOf(probe.Caret());
        if (x < (previous + next) / 2)
            return before;
        previous = next;
    }
    return int32(text.size());
}

void BTextControl::KeepCaretVisible() {
    const BRect field = FieldRect();
    const float inner = std::max(1.0f, field.Width() - 2 * kInset);
    const float caret = StringWidth(fEditing->Text().substr(0, size_t(fEditing->Caret())).c_str());
    if (caret - fScroll > inner)
        fScroll = caret - inner;
    if (caret < fScroll)
        fScroll = caret;
    const float whole = StringWidth(Text());
    // No room wasted at the right while the text could fill it.
    fScroll = std::max(0.0f, std::min(fScroll, whole - inner));
    if (caret - fScroll > inner)
        fScroll = caret - inner;
}

void BTextControl::Draw(BRect) {
    const bool enabled = IsEnabled();
    const BRect bounds = Bounds();
    const float baseline = ControlLook::CenteredBaseline(this, bounds.top, bounds.bottom);
    if (const char* label = Label())
        ControlLook::DrawLabel(this, label, BPoint(bounds.left, baseline), enabled);

    const BRect field = FieldRect();
    const bool focused = ShowsFocus();
    ControlLook::DrawField(this, field, focused, enabled);
    const float inside = field.left + 1, right = field.right - 1;
    if (fEditing->HasSelection()) {
        SetHighColor(ControlLook::Selection(focused));
        FillRect(BRect(std::max(inside, XOf(fEditing->SelectionStart())), field.top + 2,
                       std::min(right, XOf(fEditing->SelectionEnd()) - 1), field.bottom - 2));
    }
    // Only the characters that lie wholly inside the field are drawn, so nothing covers its
    // border.
    const std::string& text = fEditing->Text();
    platform::TextEditing walk;
    walk.SetText(text);
    walk.MoveToStart(false);
    int32 first = -1, last = 0;
    while (walk.Caret() < int32(text.size())) {
        const int32 start = walk.Caret();
        walk.MoveRight(false);
        if (XOf(start) >= inside && XOf(walk.Caret()) <= right + 1) {
            if (first < 0)
                first = start;
            last = walk.Caret();
        }
    }
    if (first >= 0) {
        SetHighColor(ControlLook::Text(enabled));
        DrawString(text.substr(size_t(first), size_t(last - first)).c_str(),
                   BPoint(XOf(first), baseline));
    }
    if (focused && !fEditing->HasSelection()) {
        const float x = std::clamp(XOf(fEditing->Caret()), inside, right);
        SetHighColor(ControlLook::Text(true));
        StrokeLine(BPoint(x, field.top + 3), BPoint(x, field.bottom - 3));
    }
}

uint32 BTextControl::CurrentModifiers() const {
    BWindow* window = Window();
    const BMessage* message = window != nullptr ? window->CurrentMessage() : nullptr;
    return message != nullptr ? uint32(message->GetInt32("modifiers", 0)) : 0;
}

void BTextControl::MouseDown(BPoint where) {
    if (!IsEnabled() || !PrimaryButtonDown())
        return;
    if (!IsFocus())
        MakeFocus(true);
    fSelecting = true;
    fEditing->MoveTo(OffsetAt(where.x), (CurrentModifiers() & B_SHIFT_KEY) != 0);
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (!fSelecting)
        return;
    const int32 offset = OffsetAt(where.x);
    if (offset == fEditing->Caret())
        return;
    fEditing->MoveTo(offset, true);
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::MouseUp(BPoint where) {
    MouseMoved(where, B_INSIDE_VIEW, nullptr);
    fSelecting = false;
}

void BTextControl::KeyDown(const char* bytes, int32 numBytes) {
    if (!IsEnabled() || numBytes < 1) {
        BControl::KeyDown(bytes, numBytes);
        return;
    }
    const uint32 modifiers = CurrentModifiers();
    const bool shift = (modifiers & B_SHIFT_KEY) != 0;
    if ((modifiers & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0) {
        if (numBytes != 1 || !HandleCommandKey(bytes[0]))
            BControl::KeyDown(bytes, numBytes);
        return;
    }
    const std::string before = fEditing->Text();
    switch (numBytes == 1 ? bytes[0] : 0) {
    case B_LEFT_ARROW:
        fEditing->MoveLeft(shift);
        break;
    case B_RIGHT_ARROW:
        fEditing->MoveRight(shift);
        break;
    case B_HOME:
        fEditing->MoveToStart(shift);
        break;
    case B_END:
        fEditing->MoveToEnd(shift);
        break;
    case B_BACKSPACE:
        fEditing->DeleteBackward();
        break;
    case B_DELETE:
        fEditing->DeleteForward();
        break;
    case B_ENTER:
        Invoke();
        return;
    default:
        if (uint8(bytes[0]) < 0x20) {
            // Escape, Tab, the vertical keys: the window's or a parent's to take.
            BControl::KeyDown(bytes, numBytes);
            return;
        }
        fEditing->Insert(std::string(bytes, size_t(numBytes)));
        break;
    }
    Edited(fEditing->Text() != before);
}

bool BTextControl::HandleCommandKey(char key) {
    switch (key) {
    case 'a':
    case 'A':
        fEditing->SelectAll();
        Edited(false);
        return true;
    case 'c':
    case 'C':
    case 'x':
    case 'X': {
        if (!fEditing->HasSelection())
            return true;
        const bool cut = key == 'x' || key == 'X';
        const std::string text = cut ? fEditing->Cut() : fEditing->SelectedText();
        be_clipboard->Lock();
        be_clipboard->Clear();
        be_clipboard->Data()->AddString("text/plain", text);
        be_clipboard->Commit();
        be_clipboard->Unlock();
        Edited(cut);
        return true;
    }
    case 'v':
    case 'V':
        RequestPaste();
        return true;
    default:
        return false;
    }
}

void BTextControl::RequestPaste() {
    BMessage reply(kPasteAnswer);
    be_clipboard->RequestData(reply, BMessenger(this));
}

void BTextControl::MessageReceived(BMessage* message) {
    if (message->what != kPasteAnswer) {
        BControl::MessageReceived(message);
        return;
    }
    std::string text;
    if (!IsEnabled() || message->GetInt32("status", B_ERROR) != B_OK ||
        message->FindString("text/plain", &text) != B_OK)
        return;
    const std::string before = fEditing->Text();
    fEditing->Insert(first_line(text));
    Edited(fEditing->Text() != before);
}

void BTextControl::Edited(bool changed) {
    KeepCaretVisible();
    Invalidate();
    if (changed && fModificationMessage)
        Invoke(fModificationMessage.get());
}

void BTextControl::MakeFocus(bool focus) {
    fSelecting = false;
    BControl::MakeFocus(focus);
}

void BTextControl::GetPreferredSize(float* width, float* height) {
    font_height font;
    GetFontHeight(&font);
    *width = std::max(Bounds().Width(), fDivider + 60);
    *height = std::ceil(font.ascent + font.descent) + 2 * kInset + 2;
}
