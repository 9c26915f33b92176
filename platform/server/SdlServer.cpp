#include "platform/server/SdlServer.h"

#include <future>
#include <thread>

namespace platform {

namespace {

// What a window shows before anything is presented to it.
constexpr uint32 kUnpresentedPixel = 0x00ffffff;

} // namespace

SdlServer::SdlServer() : fDisplay(fRouter, fRequests) {}

SdlServer* SdlServer::Start(std::string* reason) {
    auto* server = new SdlServer;
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    std::string failure;
    std::thread display([server, &failure, started = std::move(started)]() mutable {
        if (!server->fDisplay.Init(&failure)) {
            started.set_value(false);
            return;
        }
        started.set_value(true);
        server->fDisplay.Run();
    });
    if (!result.get()) {
        display.join();
        delete server;
        *reason = failure;
        return nullptr;
    }
    // Never joined: the thread waits for events until the process ends.
    display.detach();
    return server;
}

IntRect SdlServer::ScreenFrame() {
    IntRect frame;
    fRequests.Call([&] { frame = fDisplay.ScreenFrame(); });
    return frame;
}

void SdlServer::SetWindowIcons(std::vector<WindowIcon> icons) {
    fRequests.Call([&] { fDisplay.SetWindowIcons(std::move(icons)); });
}

NativeWindowId SdlServer::OpenWindow(const NativeWindowSettings& settings, NativeEventSink* sink) {
    if (settings.frame.IsEmpty() || !sink)
        return B_BAD_VALUE;
    auto buffer = std::make_shared<PresentBuffer>(settings.frame.Width(), settings.frame.Height(),
                                                  kUnpresentedPixel);
    NativeWindowId id;
    {
        std::lock_guard lock(fBuffersLock);
        id = fNextId++;
        fBuffers.emplace(id, buffer);
    }
    status_t status = B_ERROR;
    fRequests.Call([&] { status = fDisplay.OpenWindow(id, settings, buffer, sink); });
    if (status != B_OK) {
        std::lock_guard lock(fBuffersLock);
        fBuffers.erase(id);
        return status;
    }
    return id;
}

void SdlServer::CloseWindow(NativeWindowId window) {
    // The sink is done with once the router has let go of it; the native side follows.
    fRouter.RemoveWindow(window);
    {
        std::lock_guard lock(fBuffersLock);
        fBuffers.erase(window);
    }
    fRequests.Call([&] { fDisplay.CloseWindow(window); });
}

void SdlServer::SetTitle(NativeWindowId window, const std::string& title) {
    fRequests.Call([&] { fDisplay.SetTitle(window, title); });
}

void SdlServer::SetFrame(NativeWindowId window, const IntRect& frame) {
    if (frame.IsEmpty())
        return;
    fRequests.Call([&] { fDisplay.SetFrame(window, frame); });
}

void SdlServer::Raise(NativeWindowId window) {
    fRequests.Call([&] { fDisplay.Raise(window); });
}

void SdlServer::Present(NativeWindowId window, const PixelBuffer& pixels, const IntRect& area) {
    std::shared_ptr<PresentBuffer> buffer = Buffer(window);
    // A window that is closed or was never opened has no buffer, and its pixels are dropped here
    // without an error.
    if (buffer && buffer->Copy(pixels, area))
        fRequests.Post([this, window] { fDisplay.Flush(window); });
}

PointerState SdlServer::CurrentPointer() {
    return fRouter.Pointer();
}

std::shared_ptr<PresentBuffer> SdlServer::Buffer(NativeWindowId window) {
    std::lock_guard lock(fBuffersLock);
    auto it = fBuffers.find(window);
    return it == fBuffers.end() ? nullptr : it->second;
}

} // namespace platform
