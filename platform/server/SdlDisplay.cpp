#include "platform/server/SdlDisplay.h"

#include "platform/server/SdlKeys.h"
#include "platform/server/X11Support.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/XI2.h>

namespace platform {

namespace {

IntRect frame_of(int x, int y, int width, int height) {
    return {x, y, x + width - 1, y + height - 1};
}

void set_hints() {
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
    // X11 unless the environment names another driver (SDL_VIDEODRIVER=dummy has no display).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

} // namespace

SdlDisplay::SdlDisplay(InputRouter& router, RequestQueue& requests)
    : fRouter(router), fRequests(requests) {}

bool SdlDisplay::Init(std::string* reason) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) {
        *reason = "cannot open the display: DISPLAY is not set";
        return false;
    }
    set_hints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *reason = std::string("cannot open the display: ") + SDL_GetError();
        if (const char* display = std::getenv("DISPLAY"))
            *reason += std::string(" (DISPLAY=") + display + ")";
        return false;
    }
    std::string driver = SDL_GetCurrentVideoDriver();
    fX11 = driver == "x11";
    fWaitForSdl = driver != "dummy" && driver != "offscreen";
    fWakeEvent = SDL_RegisterEvents(1);
    if (fWakeEvent == uint32(-1))
        fWakeEvent = SDL_USEREVENT;
    SDL_StopTextInput();
    if (fX11) {
        x11_survive_errors();
        // The pointer's events come straight from X, in screen coordinates (SDL loses those
        // outside its windows), except XInput2's moves, which only SDL can read.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        fFocusFollowsPointer = !x11_has_window_manager();
        fRouter.SetFocusFollowsPointer(fFocusFollowsPointer);
    }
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
        ApplyFocus();
    }
}

status_t SdlDisplay::OpenWindow(NativeWindowId id, const NativeWindowSpec& spec,
                                std::shared_ptr<PresentBuffer> buffer, NativeEventSink* sink) {
    uint32 flags = SDL_WINDOW_HIDDEN;
    if (spec.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (!spec.decorated)
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* native = SDL_CreateWindow(spec.title.c_str(), spec.frame.left, spec.frame.top,
                                          spec.frame.Width(), spec.frame.Height(), flags);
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
        // Set while the window is still unmapped, so the desktop sees it from the start.
        if (!spec.windowClass.empty())
            x11_set_window_class(info.info.x11.display, window.xWindow, spec.windowClass);
    }
    // Known to the router before it is shown, so its first events find it.
    fRouter.AddWindow(id, spec.frame, sink);
    NativeWindow& stored = fWindows.emplace(id, std::move(window)).first->second;
    SDL_ShowWindow(native);
    Draw(stored, true);
    return B_OK;
}

void SdlDisplay::CloseWindow(NativeWindowId id) {
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return;
    SDL_DestroyWindow(it->second.window);
    fWindows.erase(it);
    if (fAppliedFocus == id)
        fAppliedFocus = 0;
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

void SdlDisplay::Flush(NativeWindowId id) {
    auto it = fWindows.find(id);
    if (it != fWindows.end())
        Draw(it->second, false);
}

IntRect SdlDisplay::ScreenFrame() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        return {};
    return frame_of(bounds.x, bounds.y, bounds.w, bounds.h);
}

void SdlDisplay::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_SYSWMEVENT:
        if (event.syswm.msg->subsystem == SDL_SYSWM_X11)
            HandleX11Event(event.syswm.msg->msg.x11.event);
        break;
    case SDL_MOUSEMOTION:
        HandleFreeMotion(event);
        break;
    case SDL_KEYDOWN:
        HandleKey(event);
        break;
    default:
        // The wake-up event only ends the wait; the requests run after the events.
        break;
    }
}

void SdlDisplay::HandleWindowEvent(const SDL_Event& event) {
    NativeWindowId id = FindSdl(event.window.windowID);
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return;
    NativeWindow& window = it->second;
    std::optional<IntRect> frame = fRouter.Frame(id);
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        fRouter.RequestClose(id);
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (frame) {
            FrameChanged(
                id, window,
                frame_of(event.window.data1, event.window.data2, frame->Width(), frame->Height()));
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (frame) {
            FrameChanged(id, window,
                         frame_of(frame->left, frame->top, event.window.data1, event.window.data2));
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Draw(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Without a window manager the router decides the focus and X only follows it.
        if (!fFocusFollowsPointer)
            fRouter.SetFocus(id);
        break;
    default:
        // Enter and leave come from the router's own window list.
        break;
    }
}

void SdlDisplay::HandleX11Event(const _XEvent& event) {
    fLastXEventWasXiMotion = event.type == GenericEvent && event.xcookie.evtype == XI_Motion;
    switch (event.type) {
    case ButtonPress:
    case ButtonRelease: {
        uint32 button = x11_button(event.xbutton.button);
        if (button == 0)
            break;
        BPoint where(float(event.xbutton.x_root), float(event.xbutton.y_root));
        uint32 modifiers = x11_modifiers(event.xbutton.state);
        if (event.type == ButtonPress)
            fRouter.MouseDown(where, button, modifiers);
        else
            fRouter.MouseUp(where, button, modifiers);
        break;
    }
    case MotionNotify:
        fRouter.MouseMoved(BPoint(float(event.xmotion.x_root), float(event.xmotion.y_root)),
                           x11_modifiers(event.xmotion.state));
        break;
    case EnterNotify:
    case LeaveNotify:
        // Only a sample of where the pointer is: which window it is in is the router's call.
        fRouter.MouseMoved(BPoint(float(event.xcrossing.x_root), float(event.xcrossing.y_root)),
                           x11_modifiers(event.xcrossing.state));
        break;
    case DestroyNotify:
        if (NativeWindowId id = FindX11(event.xdestroywindow.window))
            Lose(id);
        break;
    default:
        break;
    }
}

void SdlDisplay::HandleFreeMotion(const SDL_Event& event) {
    // SDL's moves also come from crossing events, clamped to the window, and drop what lies
    // outside it. Only those made from XInput2's moves are taken: X sends those, in the window
    // under the pointer, while no grab holds it; the others were taken from X itself.
    if (!fLastXEventWasXiMotion)
        return;
    fLastXEventWasXiMotion = false;
    std::optional<IntRect> frame = fRouter.Frame(FindSdl(event.motion.windowID));
    if (!frame)
        return;
    BPoint where(float(frame->left + event.motion.x), float(frame->top + event.motion.y));
    fRouter.MouseMoved(where, sdl_modifiers(uint16(SDL_GetModState())));
}

void SdlDisplay::HandleKey(const SDL_Event& event) {
    uint32 key = sdl_key_code(event.key.keysym.sym, event.key.keysym.mod);
    if (key != 0)
        fRouter.KeyDown(key, sdl_modifiers(event.key.keysym.mod));
}

void SdlDisplay::FrameChanged(NativeWindowId id, NativeWindow& window, const IntRect& frame) {
    std::optional<IntRect> known = fRouter.Frame(id);
    if (!known || *known == frame)
        return;
    if (known->Width() != frame.Width() || known->Height() != frame.Height()) {
        window.buffer->Resize(frame.Width(), frame.Height());
        Draw(window, true);
    }
    fRouter.ChangeFrameFromOutside(id, frame);
}

void SdlDisplay::Lose(NativeWindowId id) {
    fRouter.LoseWindow(id);
    // Xlib's complaints about the window that is no more are ignored.
    CloseWindow(id);
}

void SdlDisplay::ApplyFocus() {
    // Any change of the X focus makes SDL release the pointer, and with it X's grab that keeps
    // a drag's events with the pressed window: the focus moves only once the buttons are up.
    if (!fFocusFollowsPointer || fRouter.Pointer().buttons != 0)
        return;
    NativeWindowId focus = fRouter.Focus();
    if (focus == fAppliedFocus)
        return;
    auto it = fWindows.find(focus);
    if (it != fWindows.end())
        SDL_SetWindowInputFocus(it->second.window);
    fAppliedFocus = focus;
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

NativeWindowId SdlDisplay::FindX11(unsigned long xWindow) const {
    for (const auto& [id, window] : fWindows) {
        if (window.xWindow == xWindow)
            return id;
    }
    return 0;
}

} // namespace platform
