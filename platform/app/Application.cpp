// SPDX-License-Identifier: MIT
#include "platform/app/Application.h"

#include "platform/app/AppDefs.h"
#include "platform/app/ApplicationIcons.h"
#include "platform/app/LooperPort.h"
#include "platform/app/LooperRegistry.h"
#include "platform/app/QuitSignalWatcher.h"
#include "platform/render/Font.h"
#include "platform/server/DisplayServer.h"
#include "platform/support/ProcessEnd.h"

#include <cassert>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace {

[[noreturn]] void fail_start(const std::string& reason) {
    std::fprintf(stderr, "moxcel: %s\n", reason.c_str());
    std::exit(EXIT_FAILURE);
}

void end_out_of_memory() {
    platform::end_process_now(EXIT_FAILURE, "moxcel: out of memory");
}

} // namespace

void BApplication::PrepareProcess() {
    platform::QuitSignalWatcher::BlockQuitSignals();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    // One handler serves every thread: the standard library keeps it for the whole process.
    std::set_new_handler(&end_out_of_memory);
}

BApplication::BApplication(const char* signature)
    : BLooper("application"), fSignature(signature != nullptr ? signature : "") {
    assert(be_app == nullptr && "one application per process");
    // Before the display server starts its thread, so that every thread inherits the mask.
    PrepareProcess();
    auto quitSignals = std::make_unique<platform::QuitSignalWatcher>();
    std::string reason;
    if (quitSignals->Open(&reason) != B_OK)
        fail_start(reason);
    if (platform::DisplayServer::Start(&reason) != B_OK)
        fail_start(reason);
    if (platform::ApplicationIconSource icons = platform::application_icon_source())
        platform::DisplayServer::Get()->SetWindowIcons(icons());
    // Every window draws text; without a font the program cannot show itself properly.
    if (platform::Font::Default(&reason) == nullptr)
        fail_start(reason);

    be_app = this;
    be_app_messenger = BMessenger(this);
    if (quitSignals->Start(be_app_messenger, &reason) != B_OK)
        fail_start(reason);
    fQuitSignals = std::move(quitSignals);
}

BApplication::~BApplication() {
    platform::DisplayServer::BeginQuitting();
    QuitOtherLoopers();
    // With no window left, and while a second quit signal still ends the process at once.
    if (platform::DisplayServer* server = platform::DisplayServer::Get())
        server->Clipboard().KeepAfterExit();
    fQuitSignals.reset();
    be_app_messenger = BMessenger();
    be_app = nullptr;
}

void BApplication::QuitOtherLoopers() {
    // Closing a window may open another looper, so look again until none is left.
    for (bool anyLeft = true; anyLeft;) {
        anyLeft = false;
        for (const auto& port : platform::LooperRegistry::Get().Ports()) {
            if (port.get() == Port())
                continue;
            anyLeft = true;
            if (BLooper* looper = port->ClaimForOutsideQuit()) {
                looper->Lock();
                looper->Quit();
            }
        }
    }
}

status_t BApplication::Run() {
    SetLoopThread(std::this_thread::get_id());
    if (!MessageQueue()->IsClosed()) {
        Lock();
        ReadyToRun();
        fStartingUp = false;
        if (!QuitAfterDispatch() && !fStartFailed) {
            Unlock();
            RunMessageLoop();
        }
        MessageQueue()->Close();
        ReleaseAllLocks();
    }
    fStartingUp = false;
    // While the whole application object still exists: a window's command still running may
    // call into the class derived from it, which is destroyed before this base.
    platform::DisplayServer::BeginQuitting();
    QuitOtherLoopers();
    return fStartFailed ? B_ERROR : B_OK;
}

void BApplication::WindowFailedToShow() {
    if (fStartingUp)
        fStartFailed = true;
}

void BApplication::Quit() {
    platform::DisplayServer::BeginQuitting();
    if (IsLoopThread()) {
        BLooper::Quit();
        return;
    }
    MessageQueue()->Close();
}

void BApplication::ReadyToRun() {}

void BApplication::AboutRequested() {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler) {
    if (handler == this && message->what == B_ABOUT_REQUESTED) {
        AboutRequested();
        return;
    }
    // ReadyToRun() runs once, when Run() starts; a posted B_READY_TO_RUN changes nothing.
    if (handler == this && message->what == B_READY_TO_RUN)
        return;
    BLooper::DispatchMessage(message, handler);
}
