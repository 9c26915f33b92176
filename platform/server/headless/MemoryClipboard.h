// SPDX-License-Identifier: MIT
#pragma once

// The headless backend's clipboard: text in memory, with the controls a test needs to play the
// other programs of a desktop.
//
// Threads: any thread. One mutex guards the text; it is never held while an answer runs. An
// answer runs on the caller's thread before RequestText() returns, or, while answers are held,
// on the thread that lets them go.

#include "platform/server/DisplayClipboard.h"

#include <deque>
#include <mutex>
#include <optional>

namespace platform {

class MemoryClipboard final : public DisplayClipboard {
public:
    void SetText(std::string text) override;
    void RequestText(ClipboardAnswer answer) override;

    // Test controls. What the clipboard holds now; nothing while it is unreadable.
    std::optional<std::string> Text();
    // As a program that holds the clipboard and will not hand it over: every read from now on
    // fails with B_ERROR and `reason`, until the next SetText().
    void SetUnreadable(std::string reason);
    // As a program that takes its time: reads wait until answers are let go again, each then
    // answered with what the clipboard holds at that moment.
    void HoldAnswers(bool hold);

private:
    ClipboardReading Read();

    std::mutex fLock;
    std::string fText;
    bool fHasText = false;
    std::optional<std::string> fUnreadable;
    bool fHolding = false;
    std::deque<ClipboardAnswer> fHeld;
};

} // namespace platform
