// SPDX-License-Identifier: MIT
#include "platform/interface/private/TextEditing.h"

#include <algorithm>

namespace platform {

namespace {

bool is_continuation(char byte) {
    return (uint8(byte) & 0xc0) == 0x80;
}

} // namespace

void TextEditing::SetText(std::string_view text) {
    fText.clear();
    fAnchor = fCaret = 0;
    Insert(text);
}

std::string TextEditing::SelectedText() const {
    return fText.substr(size_t(SelectionStart()), size_t(SelectionEnd() - SelectionStart()));
}

int32 TextEditing::Boundary(int32 offset) const {
    offset = std::clamp(offset, 0, int32(fText.size()));
    while (offset > 0 && offset < int32(fText.size()) && is_continuation(fText[size_t(offset)]))
        --offset;
    return offset;
}

int32 TextEditing::PreviousBoundary(int32 offset) const {
    return offset > 0 ? Boundary(offset - 1) : 0;
}

int32 TextEditing::NextBoundary(int32 offset) const {
    const int32 length = int32(fText.size());
    if (offset >= length)
        return length;
    ++offset;
    while (offset < length && is_continuation(fText[size_t(offset)]))
        ++offset;
    return offset;
}

void TextEditing::Select(int32 anchor, int32 caret) {
    fAnchor = Boundary(anchor);
    fCaret = Boundary(caret);
}

void TextEditing::MoveTo(int32 offset, bool extend) {
    fCaret = Boundary(offset);
    if (!extend)
        fAnchor = fCaret;
}

void TextEditing::MoveLeft(bool extend) {
    if (!extend && HasSelection())
        MoveTo(SelectionStart(), false);
    else
        MoveTo(PreviousBoundary(fCaret), extend);
}

void TextEditing::MoveRight(bool extend) {
    if (!extend && HasSelection())
        MoveTo(SelectionEnd(), false);
    else
        MoveTo(NextBoundary(fCaret), extend);
}

void TextEditing::MoveToStart(bool extend) {
    MoveTo(0, extend);
}

void TextEditing::MoveToEnd(bool extend) {
    MoveTo(int32(fText.size()), extend);
}

void TextEditing::EraseSelection() {
    const int32 start = SelectionStart();
    fText.erase(size_t(start), size_t(SelectionEnd() - start));
    fAnchor = fCaret = start;
}

void TextEditing::Insert(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char byte : text) {
        if (uint8(byte) >= 0x20 && byte != 0x7f)
            kept.push_back(byte);
    }
    EraseSelection();
    fText.insert(size_t(fCaret), kept);
    fCaret += int32(kept.size());
    fAnchor = fCaret;
}

void TextEditing::DeleteBackward() {
    if (!HasSelection())
        fAnchor = PreviousBoundary(fCaret);
    EraseSelection();
}

void TextEditing::DeleteForward() {
    if (!HasSelection())
        fAnchor = NextBoundary(fCaret);
    EraseSelection();
}

std::string TextEditing::Cut() {
    std::string cut = SelectedText();
    EraseSelection();
    return cut;
}

} // namespace platform
