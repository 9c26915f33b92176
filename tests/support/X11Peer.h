// SPDX-License-Identifier: MIT
#pragma once

// Another X client on the test's display, played by the test on a connection of its own: it
// asks for the clipboard as a reader does, holds the clipboard without ever answering, keeps
// the clipboard of a program that exits as a desktop's clipboard manager does, and
// drags data onto a window as an XDND source does (no tool in Debian drives a real drag and
// drop between programs, so the test speaks the protocol itself). It also plays hostile
// holders: one that answers with something that is no text, one that drips its text. Errors
// of the X server (a window that went) are ignored in the whole test process. One thread at a
// time (the test's, or one it starts and joins); every wait is bounded.

#include <chrono>
#include <functional>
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

    // What a holder answers with: a property of that type and format, holding `bytes` (format
    // 8) or `words` (format 32).
    struct Answer {
        std::string type;
        int format = 8;
        std::string bytes;
        std::vector<long> words;
    };
    // Takes the clipboard and answers the first request for it, whatever it asks for, with
    // `answer`; false when no request came within five seconds.
    bool AnswerClipboardOnce(const Answer& answer);
    // Takes the clipboard and answers the first request for it with `text` in pieces (INCR)
    // of one byte each, each `pause` after the reader took the one before, as a holder on a
    // slow link would; `asked` runs once the request has come. Returns once the text is sent,
    // another program has taken the clipboard, or the reader has taken no piece for five
    // seconds; false when no request came.
    bool DripClipboard(const std::string& text, std::chrono::milliseconds pause,
                       const std::function<void()>& asked = {});

    // What came of a flood of requests.
    struct FloodOutcome {
        int answered = 0;
        // Of those answered: sent in pieces (INCR, whose pieces this reader never takes), and
        // refused.
        int inPieces = 0;
        int refused = 0;
    };
    // Asks the clipboard's holder for `target` `count` times at once, each answer into a
    // property of its own, and never takes what comes: a client that floods the holder. Waits
    // up to five seconds for the answers.
    FloodOutcome FloodClipboardRequests(const std::string& target, int count);

    // Sets how soon and how often the X server repeats a key held down, for every client.
    void SetKeyRepeat(std::chrono::milliseconds delay, std::chrono::milliseconds interval);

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
    // names one) to the screen point, and drops them there. A source that `withholds` its
    // data never answers the target's request for it; `asked` runs when the request comes.
    DropOutcome Drop(unsigned long window, int x, int y, const std::vector<Offer>& offers,
                     bool withholds = false, const std::function<void()>& asked = {});

private:
    explicit X11Peer(void* display);

    void* fDisplay;
    unsigned long fWindow;
};

} // namespace test_support
