// SPDX-License-Identifier: MIT
#pragma once

// The desktop's clipboard as the display server has it: text, in UTF-8.
//
// Threads: any thread may call SetText() and RequestText(), and neither waits for the display or
// for the program that holds the clipboard (KeepAfterExit() does, within a bound). The answer to a
// read comes later, once, on a thread of the server's (the display thread, the clipboard's own
// thread, or on the headless backend the caller's own, before RequestText() returns); like a sink,
// an answer must return promptly, must not call the server and must not wait for a looper: it
// posts, and nothing else.

#include "platform/support/SupportDefs.h"

#include <chrono>
#include <functional>
#include <string>

namespace platform {

struct ClipboardReading {
    // B_OK with the text; B_NAME_NOT_FOUND when the clipboard holds no text; B_TIMED_OUT when
    // the program that holds it did not answer, or took too long; B_BAD_TYPE when it answered
    // with something other than text, B_BAD_DATA with text not in bytes; B_CANCELED when a
    // newer read took its place; B_ERROR for anything else.
    status_t status = B_OK;
    std::string text;
    // Why there is no text, worded for the user.
    std::string error;
};

using ClipboardAnswer = std::function<void(ClipboardReading reading)>;

// How handing the clipboard over at exit ended.
enum class ClipboardHandOver {
    // Nothing to hand over: another program holds the clipboard, or this backend keeps no
    // desktop's clipboard.
    NotOurs,
    // The desktop runs no clipboard manager: our text goes with the process, as before.
    NoManager,
    // The manager said it keeps the text.
    Kept,
    // The manager answered that it could not keep it.
    Refused,
    // The manager stopped answering, or the whole hand-over took too long.
    TimedOut,
};

class DisplayClipboard {
public:
    // The most text a read takes: beyond it the read fails.
    static constexpr size_t kTextLimit = size_t(64) << 20;
    // A read fails when the clipboard's holder lets this long pass without answering or sending
    // more of a long text.
    static constexpr int64 kAnswerBound = 2'000'000;
    // A read fails when it takes longer than this in all, however it goes on.
    static constexpr std::chrono::seconds kReadBound{10};
    // While our text is on the clipboard, another program is sent at most this many long
    // answers (in pieces) at a time; it is refused more until one of them ends.
    static constexpr size_t kTransfersPerClient = 8;
    // Handing over at exit: the manager may let this long pass without asking for a piece or
    // answering, and the whole hand-over may take this long.
    static constexpr std::chrono::milliseconds kHandOverStallBound{1000};
    static constexpr std::chrono::milliseconds kHandOverBound{3000};

    // Puts the text on the desktop's clipboard; other programs read it from now on.
    virtual void SetText(std::string text) = 0;
    // Reads the desktop's clipboard, which another program may hold, and hands what it holds
    // to `answer`.
    virtual void RequestText(ClipboardAnswer answer) = 0;
    // At an orderly exit, once no window is left: if we hold the clipboard and the desktop runs
    // a clipboard manager, hands our text to the manager, so that it outlives the process.
    // The one call here that waits: for the manager, within the bounds above (and a little
    // more when the display itself stops answering), then returns how it ended. Without a
    // manager, or when the clipboard is not ours, it returns at once. Meant for the exit alone:
    // a second call while one is under way takes its place, and the first caller then waits out
    // its bound.
    virtual ClipboardHandOver KeepAfterExit() { return ClipboardHandOver::NotOurs; }

protected:
    ~DisplayClipboard() = default;
};

} // namespace platform
