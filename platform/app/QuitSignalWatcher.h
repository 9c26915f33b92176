// SPDX-License-Identifier: MIT
#pragma once

// Turns SIGINT and SIGTERM into a quit, from a thread of its own: the first one tells the
// display server that quitting has begun and posts B_QUIT_REQUESTED; a second one ends the
// process at once with status 1 and a line on standard error, since whatever holds up the first
// may be the main loop itself.
//
// The signals are blocked in every thread (BlockQuitSignals() runs before any other thread
// starts and threads inherit the mask), so none is ever delivered to a handler; a signal that
// comes before the watcher starts waits, pending, until it reads it. The watcher's thread reads
// them from a signalfd and posts through a messenger, which never waits. The owner calls Open(),
// Start() and the destructor from one thread; the destructor stops and joins the watcher's
// thread.

#include "platform/app/Messenger.h"

#include <string>
#include <thread>

namespace platform {

class QuitSignalWatcher {
public:
    // Blocks SIGINT and SIGTERM in the calling thread and so in every thread it starts later.
    static void BlockQuitSignals();

    QuitSignalWatcher() = default;
    ~QuitSignalWatcher();
    QuitSignalWatcher(const QuitSignalWatcher&) = delete;
    QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;

    // Opens the descriptors it waits on, starting no thread; on failure says why in *reason.
    status_t Open(std::string* reason);
    // Starts the thread that answers the signals, quitting through `target`; on failure says
    // why in *reason.
    status_t Start(BMessenger target, std::string* reason);

private:
    void Watch();

    int fSignalFd = -1;
    int fStopFd = -1;
    BMessenger fTarget;
    int fReceived = 0; // the watcher's thread only
    std::thread fThread;
};

} // namespace platform
