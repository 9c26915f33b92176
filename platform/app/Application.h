// SPDX-License-Identifier: MIT
#pragma once

// The application object: the process's main looper, whose message loop runs on the thread
// that calls Run(), normally main.
//
// Threads: the constructor, Run() and the destructor belong to that thread. be_app points at
// the application from its constructor until its destructor, and any thread may use it in that
// time; be_app_messenger sends to it from any thread. ReadyToRun, QuitRequested and
// AboutRequested run inside Run() with the lock held. Quit() may be called from any thread
// and never waits. Once the loop has ended, Run() quits every looper still open (each window),
// waiting for each one's current dispatch to end, before it returns: a window's command may
// call into the derived application, which goes before this base in the destructor. The
// destructor quits any looper left (one made after Run() returned, or when Run() never ran).

#include "platform/app/Looper.h"
#include "platform/app/Messenger.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform {
class QuitSignalWatcher;
}

class BApplication : public BLooper {
public:
    // Readies the process for its application, before anything else runs: SIGINT and SIGTERM
    // are held from now on for the application's watch (below), so a quit signal at any moment
    // is an orderly quit; SIGPIPE no longer ends the process (a write to a closed output just
    // fails); and memory running out ends it at once with "moxcel: out of memory" on standard
    // error and status 1, from whichever thread meets it. Call it first in main, before any
    // thread starts; the constructor calls it too.
    static void PrepareProcess();

    // Starts the display server and the watch for SIGINT and SIGTERM: the first one posts
    // B_QUIT_REQUESTED, a second one ends the process at once with status 1 and a line on
    // standard error (the main loop may be the one that is stuck). If the display server cannot
    // start, writes "moxcel: <reason>" on standard error and ends the process with EXIT_FAILURE.
    explicit BApplication(const char* signature);
    // Tells the display server that quitting has begun, quits every window still open, then
    // hands what this process put on the desktop's clipboard to the desktop's clipboard manager,
    // if one runs: that waits for the manager, at most DisplayClipboard::kHandOverBound (a
    // little more if the display stops answering). The exits that end the process at once (a
    // display that gave no answer, a second quit signal, a lost display) never get here.
    ~BApplication() override;

    const char* Signature() const { return fSignature.c_str(); }

    // Runs the message loop on the calling thread, calling ReadyToRun() once first; when the
    // application quits, tells the display server that quitting has begun, closes every window
    // still open and returns. If Quit() came first (during construction, say), it closes them
    // without calling ReadyToRun(). B_ERROR when the start-up failed (a window shown before
    // ReadyToRun() returned could not start): the loop then never runs.
    status_t Run() override;
    // Ends the loop: on the loop's thread after the current dispatch; from any other thread,
    // or before Run(), by closing the queue, so Run() returns after the dispatch under way, or
    // at once. It destroys nothing: whoever made the application deletes it. From here on the
    // display server knows that quitting has begun.
    void Quit() override;

    // Called by a window that could not be shown (its thread or its native window could not be
    // made). Until ReadyToRun() has returned such a window belongs to the start-up, which then
    // fails; later it changes nothing here. Any thread.
    void WindowFailedToShow();

    virtual void ReadyToRun();
    virtual void AboutRequested();

    // Adds B_ABOUT_REQUESTED to what the looper handles.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    void QuitOtherLoopers();

    std::string fSignature;
    std::unique_ptr<platform::QuitSignalWatcher> fQuitSignals;
    std::atomic<bool> fStartingUp{true};
    std::atomic<bool> fStartFailed{false};
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
