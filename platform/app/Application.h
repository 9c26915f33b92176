#pragma once

// The application object: the process's main looper, whose message loop runs on the thread
// that calls Run(), normally main.
//
// Threads: the constructor, Run() and the destructor belong to that thread. be_app points at
// the application from its constructor until its destructor, and any thread may use it in that
// time; be_app_messenger sends to it from any thread. ReadyToRun, QuitRequested and
// AboutRequested run inside Run() with the lock held. Quit() may be called from any thread
// and never waits. The destructor quits every looper still open (each window), waiting for
// each one's current dispatch to end.

#include "platform/app/Looper.h"
#include "platform/app/Messenger.h"

#include <memory>
#include <string>

namespace platform {
class QuitSignalWatcher;
}

class BApplication : public BLooper {
public:
    // Starts the display server and the watch for SIGINT and SIGTERM, which from then on each
    // post B_QUIT_REQUESTED. If the display server cannot start, writes "moxcel: <reason>" on
    // standard error and ends the process with EXIT_FAILURE.
    explicit BApplication(const char* signature);
    ~BApplication() override;

    const char* Signature() const { return fSignature.c_str(); }

    // Runs the message loop on the calling thread, calling ReadyToRun() once first; returns
    // when the application quits. If Quit() came first (during construction, say), returns at
    // once without calling ReadyToRun().
    status_t Run() override;
    // Ends the loop: on the loop's thread after the current dispatch; from any other thread,
    // or before Run(), by closing the queue, so Run() returns after the dispatch under way, or
    // at once. It destroys nothing: whoever made the application deletes it.
    void Quit() override;

    virtual void ReadyToRun();
    virtual void AboutRequested();

    // Adds B_ABOUT_REQUESTED to what the looper handles.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    void QuitOtherLoopers();

    std::string fSignature;
    std::unique_ptr<platform::QuitSignalWatcher> fQuitSignals;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
