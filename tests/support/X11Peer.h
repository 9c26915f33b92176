// SPDX-License-Identifier: MIT
#pragma once

// Another X client on the test's display, played by the test on a connection of its own: it
// asks for the clipboard as a reader does, holds the clipboard without ever answering, keeps
// the clipboard of a program that exits as a desktop's clipboard manager does, and
// drags data onto a window as an XDND source does (no tool in Debian drives a real drag and
// drop between programs, so the test speaks the protocol itself). One thread at a time (the
// test's, or one it starts and joins); every wait is bounded.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class X11Peer {
public:
    // Null when the display cannot be opened.
    static std::unique_ptr<X11Peer> Connect();
    X11Peer(const X11Peer&) = delete;
    X11Peer& operator=(const X11Peer&) = delete;
    ~X11Peer();

    // The window that holds the clipboard now, or 0.
    unsigned long ClipboardOwner();
    // Waits until a window other than `other` holds the clipboard; false after five seconds.
    bool WaitForClipboardOwnerOtherThan(unsigned long other);
    // Asks the clipboard's holder for `target` and returns the type of the property it answers
    // with ("INCR" for a text sent in pieces, which this reader then leaves unread), or nothing
    // when no answer came within five seconds or the target was refused.
    std::optional<std::string> AnswerTypeFor(const std::string& target);
    // Takes the clipboard and never answers anyone who asks for it.
    void HoldClipboardSilently();

    // Becomes the desktop's clipboard manager (the holder of CLIPBOARD_MANAGER).
    void BecomeClipboardManager();
    struct SaveRequest {
        // The targets the exiting owner named to keep, in its order.
        std::vector<std::string> targets;
        // What it kept of each, read as a manager reads them: all at once (MULTIPLE), each in
        // pieces when sent with INCR; empty when the read failed.
        std::map<std::string, std::string> kept;
    };
    // As a clipboard manager: waits up to `wait` for an owner to ask it to keep the clipboard
    // (SAVE_TARGETS); then, when `answer`, reads the text, takes the clipboard and answers that
    // it keeps it; otherwise never reads or answers. Nothing when no one asked.
    std::optional<SaveRequest> KeepClipboardWhenAsked(std::chrono::milliseconds wait, bool answer);

    struct Offer {
        std::string type;
        std::string data;
    };
    struct DropOutcome {
        // The target said it would take the drop (XdndStatus).
        bool accepted = false;
        // The types the target asked for, in order.
        std::vector<std::string> requested;
        // The target said it was done (XdndFinished), and whether it took the data.
        bool finished = false;
        bool finishedWithSuccess = false;
    };
    // Drags the offers over `window` (the XDND target found there, through its proxy if it
    // names one) to the screen point, and drops them there.
    DropOutcome Drop(unsigned long window, int x, int y, const std::vector<Offer>& offers);

private:
    explicit X11Peer(void* display);

    void* fDisplay;
    unsigned long fWindow;
};

} // namespace test_support
