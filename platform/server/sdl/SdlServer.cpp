// SPDX-License-Identifier: MIT
#include "platform/server/sdl/SdlServer.h"

#include <cstdio>
#include <future>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// What a window shows before anything is presented to it.
constexpr uint32 kUnpresentedPixel = 0x00ffffff;

} // namespace

SdlServer::SdlServer() : fDisplay(fRouter, fRequests) {}

SdlServer* SdlServer::Start(const DeviceScaleSources& scale, SdlVideoDriver driver,
                            std::string* reason) {
    auto* server = new SdlServer;
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    std::string failure;
    std::thread display;
    try {
        display =
            std::thread([server, &scale, driver, &failure, started = std::move(started)]() mutable {
                if (!server->fDisplay.Init(scale, driver, &failure)) {
                    started.set_value(false);
                    return;
                }
                started.set_value(true);
                server->fDisplay.Run();
            });
    } catch (const std::system_error&) {
        delete server;
        *reason = std::string("cannot start the display thread: ") +
                  status_description(B_NO_MORE_THREADS);
        return nullptr;
    }
    if (!result.get()) {
        display.join();
        delete server;
        *reason = failure;
        return nullptr;
    }
    // Never joined: the thread waits for events until the process ends.
    display.detach();
    server->fScale = server->fDisplay.Scale();
    server->StartClipboard();
    return server;
}

void SdlServer::StartClipboard() {
    if (fDisplay.IsX11()) {
        fSelections = X11SelectionAgent::Start(
            [this](unsigned long window, int32 x, int32 y, DroppedItems items) {
                fRequests.Post([this, window, x, y, items = std::move(items)]() mutable {
                    fDisplay.Drop(window, BPoint(float(x), float(y)), std::move(items));
                });
            });
    }
    if (fSelections != nullptr) {
        const unsigned long proxy = fSelections->DropProxy();
        fRequests.Call([this, proxy] { fDisplay.SetDropProxy(proxy); });
        fClipboard = fSelections;
        return;
    }
    fSdlClipboard = std::make_unique<SdlClipboard>(fRequests);
    fClipboard = fSdlClipboard.get();
}

IntRect SdlServer::ScreenFrame() {
    return Answer<IntRect>([this] { return fDisplay.ScreenFrame(); });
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
    status_t status = Answer<status_t>([this, id, settings, buffer, sink] {
        return fDisplay.OpenWindow(id, settings, buffer, sink);
    });
    if (status != B_OK) {
        std::lock_guard lock(fBuffersLock);
        fBuffers.erase(id);
        return status;
    }
    const unsigned long xWindow =
        Answer<unsigned long>([this, id] { return fDisplay.XWindowOf(id); });
    if (xWindow != 0) {
        std::lock_guard lock(fBuffersLock);
        fXWindows[id] = xWindow;
    }
    return id;
}

std::string SdlServer::ExternalWindowHandle(NativeWindowId window) {
    std::lock_guard lock(fBuffersLock);
    const auto it = fXWindows.find(window);
    if (it == fXWindows.end())
        return {};
    char handle[32];
    std::snprintf(handle, sizeof handle, "x11:%lx", it->second);
    return handle;
}

void SdlServer::CloseWindow(NativeWindowId window) {
    // The sink is done with once the router has let go of it; the native side follows.
    fRouter.RemoveWindow(window);
    {
        std::lock_guard lock(fBuffersLock);
        fBuffers.erase(window);
        fXWindows.erase(window);
    }
    Answer([this, window] { fDisplay.CloseWindow(window); });
}

void SdlServer::SetTitle(NativeWindowId window, const std::string& title) {
    Answer([this, window, title] { fDisplay.SetTitle(window, title); });
}

void SdlServer::SetFrame(NativeWindowId window, const IntRect& frame) {
    if (frame.IsEmpty())
        return;
    Answer([this, window, frame] { fDisplay.SetFrame(window, frame); });
}

void SdlServer::Raise(NativeWindowId window) {
    Answer([this, window] { fDisplay.Raise(window); });
}

void SdlServer::Present(NativeWindowId window, const PixelBuffer& pixels, const IntRect& area) {
    std::shared_ptr<PresentBuffer> buffer = Buffer(window);
    if (buffer && buffer->Copy(pixels, area))
        fRequests.Post([this, window] { fDisplay.Flush(window); });
}

PointerState SdlServer::CurrentPointer() {
    return fRouter.Pointer();
}

void SdlServer::SetTakesText(NativeWindowId window, bool takes) {
    fRequests.Post([this, window, takes] { fDisplay.SetTakesText(window, takes); });
}

void SdlServer::SetAnswerBound(std::chrono::steady_clock::duration bound) {
    fRequests.SetAnswerBound(bound);
}

void SdlServer::Answer(RequestQueue::Request request) {
    if (!fRequests.Call(std::move(request)))
        EndWithoutAnswer();
}

std::shared_ptr<PresentBuffer> SdlServer::Buffer(NativeWindowId window) {
    std::lock_guard lock(fBuffersLock);
    auto it = fBuffers.find(window);
    return it == fBuffers.end() ? nullptr : it->second;
}

} // namespace platform
