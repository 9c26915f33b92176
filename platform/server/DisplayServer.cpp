// SPDX-License-Identifier: MIT
#include "platform/server/DisplayServer.h"

#include "platform/server/DeviceScaleChoice.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/server/sdl/SdlServer.h"
#include "platform/support/ProcessEnd.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

struct Startup {
    std::mutex lock;
    bool headless = false;
    SdlVideoDriver sdlDriver = SdlVideoDriver::X11;
    bool attempted = false;
    status_t status = B_NO_INIT;
    std::string reason;
};

// Never destroyed: the server and its thread outlive every static destructor.
Startup& startup() {
    static Startup* state = new Startup;
    return *state;
}

std::atomic<DisplayServer*> sServer{nullptr};

// A scale variable set to something unusable fails the start before any display is opened.
DisplayServer* start_sdl(SdlVideoDriver driver, std::string* reason) {
    const DeviceScaleSources sources = device_scale_sources_from_environment();
    const DeviceScaleChoice checked = choose_device_scale(sources);
    if (!checked.error.empty()) {
        *reason = checked.error;
        return nullptr;
    }
    return SdlServer::Start(sources, driver, reason);
}
std::atomic<bool> sQuitting{false};

} // namespace

void DisplayServer::UseHeadless() {
    Startup& state = startup();
    std::lock_guard lock(state.lock);
    state.headless = true;
}

void DisplayServer::UseSdlWithoutDisplay() {
    Startup& state = startup();
    std::lock_guard lock(state.lock);
    state.sdlDriver = SdlVideoDriver::Dummy;
}

status_t DisplayServer::Start(std::string* reason) {
    Startup& state = startup();
    std::lock_guard lock(state.lock);
    if (!state.attempted) {
        state.attempted = true;
        DisplayServer* server = nullptr;
        if (state.headless)
            server = new HeadlessServer;
        else
            server = start_sdl(state.sdlDriver, &state.reason);
        state.status = server ? B_OK : B_ERROR;
        sServer.store(server, std::memory_order_release);
    }
    if (reason)
        *reason = state.reason;
    return state.status;
}

DisplayServer* DisplayServer::Get() {
    return sServer.load(std::memory_order_acquire);
}

void DisplayServer::BeginQuitting() {
    // The exchange lets one caller through, even when several threads quit at once.
    if (sQuitting.exchange(true))
        return;
    if (DisplayServer* server = Get())
        server->SetAnswerBound(kQuitAnswerBound);
}

void DisplayServer::EndWithoutAnswer() {
    end_process_now(EXIT_FAILURE,
                    "moxcel: the display gave no answer for 2 s while quitting; ending without it");
}

} // namespace platform
