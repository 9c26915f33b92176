// SPDX-License-Identifier: MIT
#pragma once

// The desktop's own file chooser, through the XDG desktop portal on the session bus
// (org.freedesktop.portal.FileChooser's OpenFile and SaveFile), as other programs of the
// desktop use it.
//
// Ask() returns at once; the answer comes later as a message, as the clipboard's does: a copy
// of the reply with "status" (int32) and, for B_OK, "path" (string, the chosen file).
//   B_OK             a file was chosen
//   B_CANCELED       the user closed the chooser without a choice
//   B_TIMED_OUT      the portal gave no answer within the bound (10 minutes)
//   B_NAME_NOT_FOUND there is no session bus, or no file chooser on it: the caller offers its
//                    own chooser instead
//
// Threads: Ask() from any thread, a window's too: it only queues the request. One thread of
// its own (started at the first Ask()) talks to the bus on a private connection; it sleeps in
// poll() on that connection and on a wake-up descriptor, with a deadline only while a request
// is waiting for its answer. It holds no lock of anybody else's and only posts its answers.
// Nothing ever waits for it: a quit while a chooser is open leaves the thread where it is,
// and the process's exit does not wait for it either. Its lock (the queue's) is a leaf: it is
// held for the copy of a request only, and nothing is called while it is held.

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"
#include "platform/server/NativeWindowId.h"

#include <chrono>
#include <string>
#include <vector>

namespace platform {

struct FileChooserFilter {
    std::string name;
    // Shell patterns, "*.rle".
    std::vector<std::string> patterns;
};

struct FileChooserRequest {
    bool save = false;
    std::string title;
    // Where the chooser starts; in Save mode the name it proposes.
    std::string folder;
    std::string name;
    // The first filter is the one chosen at first.
    std::vector<FileChooserFilter> filters;
    // The window the chooser stands over; 0 for none.
    NativeWindowId parent = 0;
};

class DesktopFileChooser {
public:
    static void Ask(const FileChooserRequest& request, const BMessage& reply,
                    const BMessenger& target);

    // Which bus to use, before the first Ask(): the session bus's address, as
    // DBUS_SESSION_BUS_ADDRESS gives it, or empty for no bus at all (the chooser then answers
    // B_NAME_NOT_FOUND). Unset, the address comes from the environment. For tests, and for
    // the headless display, which no portal should ever see.
    static void UseBus(const std::string& address);
    // How long a portal may take to answer; 10 minutes unless a test says otherwise.
    static void SetAnswerBound(std::chrono::milliseconds bound);
};

} // namespace platform
