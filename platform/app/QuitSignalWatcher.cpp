// SPDX-License-Identifier: MIT
#include "platform/app/QuitSignalWatcher.h"

#include "platform/app/AppDefs.h"
#include "platform/server/DisplayServer.h"
#include "platform/support/ProcessEnd.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform {

namespace {

sigset_t quit_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

void QuitSignalWatcher::BlockQuitSignals() {
    sigset_t signals = quit_signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

QuitSignalWatcher::~QuitSignalWatcher() {
    if (fThread.joinable()) {
        const uint64_t stop = 1;
        // Makes fStopFd readable, which ends Watch(); without it the join below would wait
        // forever.
        while (write(fStopFd, &stop, sizeof stop) < 0 && errno == EINTR) {
        }
        fThread.join();
    }
    // Closed only after the join, since Watch() polls both descriptors until it returns.
    if (fSignalFd >= 0)
        close(fSignalFd);
    if (fStopFd >= 0)
        close(fStopFd);
}

status_t QuitSignalWatcher::Open(std::string* reason) {
    sigset_t signals = quit_signals();
    fSignalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    fStopFd = eventfd(0, EFD_CLOEXEC);
    if (fSignalFd >= 0 && fStopFd >= 0)
        return B_OK;
    if (reason != nullptr)
        *reason = std::string("cannot watch for quit signals: ") + std::strerror(errno);
    // If just one descriptor opened, it stays in its field for the destructor to close.
    return B_ERROR;
}

status_t QuitSignalWatcher::Start(BMessenger target, std::string* reason) {
    // Set before the thread starts, because Watch() reads it without a lock.
    fTarget = std::move(target);
    try {
        fThread = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
        if (reason != nullptr)
            *reason = std::string("cannot watch for quit signals: ") +
                      status_description(B_NO_MORE_THREADS);
        return B_ERROR;
    }
    return B_OK;
}

void QuitSignalWatcher::Watch() {
    for (;;) {
        pollfd waits[2] = {{fSignalFd, POLLIN, 0}, {fStopFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Checked before the signal, so when both are ready the watcher stops and leaves the
        // signal unread.
        if (waits[1].revents != 0)
            return;
        signalfd_siginfo received;
        if (read(fSignalFd, &received, sizeof received) != ssize_t(sizeof received))
            continue;
        // Pending signals of the same kind merge, so two SIGINTs that arrive before a read count
        // as one, while a SIGINT and a SIGTERM count as two.
        if (++fReceived > 1)
            end_process_now(EXIT_FAILURE, "moxcel: a second quit signal: ending at once");
        DisplayServer::BeginQuitting();
        // Fails once the application has quit: a late signal is then simply dropped.
        fTarget.SendMessage(B_QUIT_REQUESTED);
    }
}

} // namespace platform
