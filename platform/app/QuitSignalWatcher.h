#pragma once

// Turns SIGINT and SIGTERM into B_QUIT_REQUESTED messages, from a thread of its own.
//
// The signals are blocked in every thread (BlockQuitSignals() runs before any other thread
// starts and threads inherit the mask), so none is ever delivered to a handler; the watcher's
// thread reads them from a signalfd and posts through a messenger, which never waits. The
// owner calls Open(), Start() and the destructor from one thread; the destructor stops and
// joins the watcher's thread.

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
    // Starts the thread that sends B_QUIT_REQUESTED to `target` for each signal received.
    void Start(BMessenger target);

private:
    void Watch();

    int fSignalFd = -1;
    int fStopFd = -1;
    BMessenger fTarget;
    std::thread fThread;
};

} // namespace platform
