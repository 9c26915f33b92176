#pragma once

// The desktop's clipboard as the display server has it: text, in UTF-8.
//
// Threads: any thread may call both methods, and neither waits for the display or for the
// program that holds the clipboard. The answer to a read comes later, once, on a thread of the
// server's (the display thread, the clipboard's own thread, or on the headless backend the
// caller's own, before RequestText() returns); like a sink, an answer must return promptly,
// must not call the server and must not wait for a looper: it posts, and nothing else.

#include "platform/support/SupportDefs.h"

#include <functional>
#include <string>

namespace platform {

struct ClipboardReading {
    // B_OK with the text; B_NAME_NOT_FOUND when the clipboard holds no text; B_TIMED_OUT when
    // the program that holds it did not answer; B_ERROR for anything else.
    status_t status = B_OK;
    std::string text;
    // Why there is no text, worded for the user.
    std::string error;
};

using ClipboardAnswer = std::function<void(ClipboardReading reading)>;

class DisplayClipboard {
public:
    // The most text a read takes: beyond it the read fails.
    static constexpr size_t kTextLimit = size_t(64) << 20;
    // A read fails when the clipboard's holder lets this long pass without answering or sending
    // more of a long text.
    static constexpr int64 kAnswerBound = 2'000'000;

    // Puts the text on the desktop's clipboard; other programs read it from now on.
    virtual void SetText(std::string text) = 0;
    // Reads the desktop's clipboard, which another program may hold, and hands what it holds
    // to `answer`.
    virtual void RequestText(ClipboardAnswer answer) = 0;

protected:
    ~DisplayClipboard() = default;
};

} // namespace platform
