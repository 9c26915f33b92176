// SPDX-License-Identifier: MIT
#pragma once

// One line of text being edited: the text, the caret and the selection, and the edits a text
// field's keys make. Offsets are byte offsets that always fall between whole UTF-8 characters;
// the caret moves by characters.
//
// The selection runs between the anchor and the caret, either way round; it is empty when they
// meet. Moving with Shift moves the caret alone, moving without it makes both meet.
//
// Threads: a plain value, used by whoever owns it (a text control's window thread).

#include "platform/support/SupportDefs.h"

#include <string>
#include <string_view>

namespace platform {

class TextEditing {
public:
    const std::string& Text() const { return fText; }
    // Replaces the whole text, with the caret at its end and nothing selected.
    void SetText(std::string_view text);

    int32 Caret() const { return fCaret; }
    int32 Anchor() const { return fAnchor; }
    int32 SelectionStart() const { return fAnchor < fCaret ? fAnchor : fCaret; }
    int32 SelectionEnd() const { return fAnchor < fCaret ? fCaret : fAnchor; }
    bool HasSelection() const { return fAnchor != fCaret; }
    std::string SelectedText() const;

    // Offsets are put on the nearest character boundary at or before them, within the text.
    void Select(int32 anchor, int32 caret);
    void SelectAll() { Select(0, int32(fText.size())); }

    // The caret one character to the left or right, to the start or the end. Without
    // `extend`, a selection collapses to its edge on that side instead of moving.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveToStart(bool extend);
    void MoveToEnd(bool extend);
    // The caret to `offset`, keeping the anchor when extending.
    void MoveTo(int32 offset, bool extend);

    // Typing or pasting: the selection is replaced. Line breaks and other control characters
    // are left out, since the text is one line.
    void Insert(std::string_view text);
    // Backspace and Delete: the selection, or the character before or after the caret.
    void DeleteBackward();
    void DeleteForward();
    // The selection removed; what it held.
    std::string Cut();

private:
    int32 Boundary(int32 offset) const;
    int32 PreviousBoundary(int32 offset) const;
    int32 NextBoundary(int32 offset) const;
    void EraseSelection();

    std::string fText;
    int32 fAnchor = 0;
    int32 fCaret = 0;
};

} // namespace platform
