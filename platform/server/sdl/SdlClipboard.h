// SPDX-License-Identifier: MIT
#pragma once

// SDL's own clipboard, for SDL's dummy video driver, which tests choose (it keeps the text in
// memory). On X11 the clipboard is X11SelectionAgent's: SDL's there waits on the display
// thread, pumping its events, for up to a second for another program's answer, and reads
// nothing of a text sent in pieces (X's INCR protocol), which any text from about a megabyte
// on is.
//
// Threads: any thread; every SDL call is posted to the display thread, which also runs the
// answers. Nothing here waits.

#include "platform/server/DisplayClipboard.h"
#include "platform/server/sdl/RequestQueue.h"

namespace platform {

class SdlClipboard final : public DisplayClipboard {
public:
    explicit SdlClipboard(RequestQueue& displayThread) : fDisplayThread(displayThread) {}

    void SetText(std::string text) override;
    void RequestText(ClipboardAnswer answer) override;

private:
    RequestQueue& fDisplayThread;
};

} // namespace platform
