// SPDX-License-Identifier: MIT
#pragma once

// Moves text between us and the other X clients, on a connection and a thread of its own: the
// clipboard, both ways, and what is dropped on our windows. The display thread therefore never
// waits for another program: SDL's own clipboard waits there, pumping events, for up to a
// second, and reads nothing of a text sent in pieces (INCR, which X clients use from about a
// megabyte on); SDL's drops carry no point and split dropped text into lines.
//
// One clipboard read runs at a time; a newer RequestText() takes the place of the one under way,
// whose answer is B_CANCELED.
//
// Threads: any thread may call SetText() and RequestText(); both post to the agent's thread
// and return at once. KeepAfterExit() posts too, then waits for the agent's thread to say how
// the hand-over to a clipboard manager ended: at most DisplayClipboard::kHandOverBound, and
// kHandOverMargin more should the agent's thread itself be held up by an X server that stopped
// answering; the caller then goes on without the answer. The agent's thread runs every answer and
// every delivery of a drop; it never takes a looper lock and never waits for another thread, only
// for the X server, and sleeps in poll() while nothing is under way. The agent and its thread live
// until the process ends.

#include "platform/server/DisplayClipboard.h"
#include "platform/server/DroppedItems.h"
#include "platform/support/SupportDefs.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class X11SelectionAgent final : public DisplayClipboard {
public:
    // The X window of ours that got the drop, the point in screen coordinates, what was dropped.
    using DropDelivery =
        std::function<void(unsigned long window, int32 x, int32 y, DroppedItems items)>;

    // Opens the connection to the display that DISPLAY names and starts the thread; null when
    // either cannot be had. Drops are handed to `deliver` on the agent's thread.
    static X11SelectionAgent* Start(DropDelivery deliver);

    void SetText(std::string text) override;
    void RequestText(ClipboardAnswer answer) override;
    ClipboardHandOver KeepAfterExit() override;

    static constexpr std::chrono::milliseconds kHandOverMargin{500};

    // The window that our native windows name as their drop proxy (XdndProxy).
    unsigned long DropProxy() const { return fWindow; }

private:
    struct State;
    using Request = std::function<void(State&)>;

    X11SelectionAgent() = default;
    void Post(Request request);
    [[noreturn]] void Run(std::unique_ptr<State> state);

    // Set before the thread starts, then read-only.
    unsigned long fWindow = 0;
    int fWake = -1;
    std::mutex fLock;
    std::deque<Request> fRequests;
};

} // namespace platform
