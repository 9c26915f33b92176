// SPDX-License-Identifier: MIT
#include "platform/server/sdl/SdlDisplay.h"

#include "platform/server/sdl/x11/X11Support.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

namespace {

void set_hints(SdlVideoDriver driver) {
    // Without this the first surface is made through GL, which recreates the X window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SIGINT and SIGTERM belong to the application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL's capture follows the keyboard focus; X's own grab during a press keeps every
    // event with the pressed window, which is what the router wants.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "0");
    // Above SDL_VIDEODRIVER, which a user may have set for the whole desktop.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver == SdlVideoDriver::X11 ? "x11" : "dummy",
                            SDL_HINT_OVERRIDE);
}

} // namespace

IntRect SdlDisplay::NativeFrame(int x, int y, int width, int height) {
    return {x, y, x + width - 1, y + height - 1};
}

SdlDisplay::SdlDisplay(InputRouter& router, RequestQueue& requests)
    : fRouter(router), fRequests(requests) {}

bool SdlDisplay::Init(const DeviceScaleSources& scale, SdlVideoDriver driver, std::string* reason) {
    if (driver == SdlVideoDriver::X11 && !std::getenv("DISPLAY")) {
        *reason = "cannot open the display: DISPLAY is not set";
        return false;
    }
    set_hints(driver);
    // Before SDL's first connection, which can break too (memory running out as it starts).
    x11_end_on_lost_display();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *reason = std::string("cannot open the display: ") + SDL_GetError();
        if (const char* display = std::getenv("DISPLAY"))
            *reason += std::string(" (DISPLAY=") + display + ")";
        return false;
    }
    const std::string running = SDL_GetCurrentVideoDriver();
    fX11 = running == "x11";
    fWaitForSdl = running != "dummy";
    fWakeEvent = SDL_RegisterEvents(1);
    if (fWakeEvent == uint32(-1))
        fWakeEvent = SDL_USEREVENT;
    SDL_StopTextInput();
    if (fX11) {
        x11_survive_errors();
        // The pointer's events come straight from X, in screen coordinates (SDL loses those
        // outside its windows); XInput2's moves are read while SDL queues them.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_AddEventWatch(&SdlDisplay::WatchEvent, this);
        // Drops go to the selection agent, which knows where they land; SDL keeps its windows
        // unmarked as drop targets once its drop events are off.
        for (uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
            SDL_EventState(type, SDL_DISABLE);
        fFocusFollowsPointer = !x11_has_window_manager();
        fRouter.SetFocusFollowsPointer(fFocusFollowsPointer);
    }
    DeviceScaleSources sources = scale;
    if (fX11)
        sources.xftDpi = &x11_xft_dpi;
    fScale = choose_device_scale(sources).scale;
    uint32 wakeEvent = fWakeEvent;
    fRequests.SetOwner(std::this_thread::get_id(), [wakeEvent] {
        SDL_Event event;
        SDL_zero(event);
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    });
    return true;
}

void SdlDisplay::Run() {
    for (;;) {
        SDL_Event event;
        if (fWaitForSdl) {
            if (SDL_WaitEvent(&event))
                Handle(event);
        } else {
            fRequests.WaitForRequest();
        }
        while (SDL_PollEvent(&event))
            Handle(event);
        fRequests.RunPending();
        KeepPointerGrabbed();
        ApplyFocus();
        ApplyTextInput();
    }
}

status_t SdlDisplay::OpenWindow(NativeWindowId id, const NativeWindowSettings& settings,
                                std::shared_ptr<PresentBuffer> buffer, NativeEventSink* sink) {
    uint32 flags = SDL_WINDOW_HIDDEN;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (!settings.decorated)
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* native =
        SDL_CreateWindow(settings.title.c_str(), settings.frame.left, settings.frame.top,
                         settings.frame.Width(), settings.frame.Height(), flags);
    if (!native)
        return B_ERROR;

    NativeWindow window;
    window.window = native;
    window.sdlId = SDL_GetWindowID(native);
    window.buffer = std::move(buffer);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (fX11 && SDL_GetWindowWMInfo(native, &info) && info.subsystem == SDL_SYSWM_X11) {
        window.xWindow = info.info.x11.window;
        fXDisplay = info.info.x11.display;
        // Set while the window is still unmapped, so the desktop sees it from the start.
        if (!settings.windowClass.empty())
            x11_set_window_class(info.info.x11.display, window.xWindow, settings.windowClass);
        // The frame is the content's place on the screen, under a window manager too.
        x11_keep_content_in_place(info.info.x11.display, window.xWindow,
                                  settings.resizable ? fScale : 1);
        if (!fIcons.empty())
            x11_set_window_icons(info.info.x11.display, window.xWindow, fIcons);
        if (fDropProxy != 0)
            x11_accept_drops(info.info.x11.display, window.xWindow, fDropProxy);
    }
    // Known to the router before it is shown, so its first events find it.
    fRouter.AddWindow(id, settings.frame, sink);
    NativeWindow& stored = fWindows.emplace(id, std::move(window)).first->second;
    SDL_ShowWindow(native);
    Draw(stored, true);
    return B_OK;
}

void SdlDisplay::CloseWindow(NativeWindowId id) {
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return;
    if (it->second.xWindow == fPressWindow)
        fPressWindow = 0;
    // The router has chosen the next focus already. Given before the window goes, so that X
    // never leaves the focus on nothing, where it drops every key typed in that moment.
    ApplyFocus();
    SDL_DestroyWindow(it->second.window);
    fWindows.erase(it);
    if (fAppliedFocus == id)
        fAppliedFocus = 0;
}

void SdlDisplay::SetTakesText(NativeWindowId id, bool takes) {
    if (auto it = fWindows.find(id); it != fWindows.end())
        it->second.takesText = takes;
    ApplyTextInput();
}

void SdlDisplay::SetTitle(NativeWindowId id, const std::string& title) {
    auto it = fWindows.find(id);
    if (it != fWindows.end())
        SDL_SetWindowTitle(it->second.window, title.c_str());
}

void SdlDisplay::SetFrame(NativeWindowId id, const IntRect& frame) {
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return;
    NativeWindow& window = it->second;
    // Recorded first, so the native window's own report of the change is no news.
    fRouter.SetFrame(id, frame);
    window.buffer->Resize(frame.Width(), frame.Height());
    if (window.xWindow != 0)
        x11_move_window(fXDisplay, window.xWindow, frame.left, frame.top);
    else
        SDL_SetWindowPosition(window.window, frame.left, frame.top);
    SDL_SetWindowSize(window.window, frame.Width(), frame.Height());
    Draw(window, true);
}

void SdlDisplay::Raise(NativeWindowId id) {
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return;
    fRouter.Raise(id);
    SDL_RaiseWindow(it->second.window);
}

void SdlDisplay::Drop(unsigned long xWindow, BPoint where, DroppedItems items) {
    if (NativeWindowId id = FindX11(xWindow))
        fRouter.Drop(where, std::move(items), id);
}

void SdlDisplay::Flush(NativeWindowId id) {
    auto it = fWindows.find(id);
    if (it != fWindows.end())
        Draw(it->second, false);
}

IntRect SdlDisplay::ScreenFrame() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        return {};
    return NativeFrame(bounds.x, bounds.y, bounds.w, bounds.h);
}

void SdlDisplay::Draw(NativeWindow& window, bool everything) {
    SDL_Surface* surface = SDL_GetWindowSurface(window.window);
    if (!surface) {
        // Dropped, so that the next present asks for a flush again; an exposure or a new
        // surface brings back all of it.
        window.buffer->Take(false, [](const PixelBuffer&, const std::vector<IntRect>&) {});
        return;
    }
    if (surface != window.surface || surface->w != window.surfaceWidth ||
        surface->h != window.surfaceHeight) {
        window.surface = surface;
        window.surfaceWidth = surface->w;
        window.surfaceHeight = surface->h;
        everything = true;
    }
    uint32 format = surface->format->format;
    int bytesPerPixel = surface->format->BytesPerPixel;
    IntRect surfaceBounds{0, 0, surface->w - 1, surface->h - 1};
    std::vector<SDL_Rect> updated;
    window.buffer->Take(
        everything, [&](const PixelBuffer& pixels, const std::vector<IntRect>& areas) {
            if (SDL_MUSTLOCK(surface))
                SDL_LockSurface(surface);
            auto* target = static_cast<uint8*>(surface->pixels);
            for (IntRect area : areas) {
                area = area.Intersect(surfaceBounds).Intersect(pixels.Bounds());
                if (area.IsEmpty())
                    continue;
                uint8* row = target + area.top * surface->pitch + area.left * bytesPerPixel;
                if (format == SDL_PIXELFORMAT_XRGB8888) {
                    for (int32 y = area.top; y <= area.bottom; ++y, row += surface->pitch)
                        std::memcpy(row, pixels.Row(y) + area.left, size_t(area.Width()) * 4);
                } else {
                    SDL_ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_XRGB8888,
                                      pixels.Row(area.top) + area.left, pixels.Width() * 4, format,
                                      row, surface->pitch);
                }
                updated.push_back({area.left, area.top, area.Width(), area.Height()});
            }
            if (SDL_MUSTLOCK(surface))
                SDL_UnlockSurface(surface);
        });
    if (!updated.empty())
        SDL_UpdateWindowSurfaceRects(window.window, updated.data(), int(updated.size()));
}

NativeWindowId SdlDisplay::FindSdl(uint32 sdlId) const {
    for (const auto& [id, window] : fWindows) {
        if (window.sdlId == sdlId)
            return id;
    }
    return 0;
}

unsigned long SdlDisplay::XWindowOf(NativeWindowId id) const {
    const auto it = fWindows.find(id);
    return it != fWindows.end() ? it->second.xWindow : 0;
}

NativeWindowId SdlDisplay::FindX11(unsigned long xWindow) const {
    for (const auto& [id, window] : fWindows) {
        if (window.xWindow == xWindow)
            return id;
    }
    return 0;
}

} // namespace platform
