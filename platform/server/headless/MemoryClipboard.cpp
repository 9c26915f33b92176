// SPDX-License-Identifier: MIT
#include "platform/server/headless/MemoryClipboard.h"

namespace platform {

void MemoryClipboard::SetText(std::string text) {
    std::lock_guard lock(fLock);
    fText = std::move(text);
    fHasText = true;
    fUnreadable.reset();
}

void MemoryClipboard::RequestText(ClipboardAnswer answer) {
    ClipboardReading reading;
    {
        std::lock_guard lock(fLock);
        if (fHolding) {
            fHeld.push_back(std::move(answer));
            return;
        }
        reading = Read();
    }
    answer(std::move(reading));
}

std::optional<std::string> MemoryClipboard::Text() {
    std::lock_guard lock(fLock);
    if (!fHasText || fUnreadable)
        return std::nullopt;
    return fText;
}

void MemoryClipboard::SetUnreadable(std::string reason) {
    std::lock_guard lock(fLock);
    fUnreadable = std::move(reason);
}

void MemoryClipboard::HoldAnswers(bool hold) {
    std::deque<ClipboardAnswer> released;
    ClipboardReading reading;
    {
        std::lock_guard lock(fLock);
        fHolding = hold;
        if (hold)
            return;
        released.swap(fHeld);
        reading = Read();
    }
    for (ClipboardAnswer& answer : released)
        answer(reading);
}

// With fLock held.
ClipboardReading MemoryClipboard::Read() {
    ClipboardReading reading;
    if (fUnreadable) {
        reading.status = B_ERROR;
        reading.error = *fUnreadable;
    } else if (!fHasText) {
        reading.status = B_NAME_NOT_FOUND;
        reading.error = "the clipboard is empty";
    } else {
        reading.text = fText;
    }
    return reading;
}

} // namespace platform
