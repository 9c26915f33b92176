// SPDX-License-Identifier: MIT
#pragma once

// The SDL2 side of the display server: native windows, their surfaces and the input.
//
// Threads: built by SdlServer, then used only on the display thread, which calls Init() and
// Run() and every other method (as requests posted by the other threads). Every SDL video and
// event call and every Xlib call of the process happens here. Input goes to the router, which
// hands it to the sinks; pixels come from each window's PresentBuffer.

#include "platform/server/DeviceScaleChoice.h"
#include "platform/server/DisplayServer.h"
#include "platform/server/InputRouter.h"
#include "platform/server/sdl/KeyPresses.h"
#include "platform/server/sdl/PresentBuffer.h"
#include "platform/server/sdl/RequestQueue.h"
#include "platform/server/sdl/x11/X11Support.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
union _XEvent;

namespace platform {

// The video driver SDL runs on. Always X11 for the program, whatever SDL_VIDEODRIVER says: the
// clipboard, the drops and the icons speak X11, and a Wayland desktop serves X11 programs
// through Xwayland. Dummy, SDL's driver without any display, only for the tests that ask for it.
enum class SdlVideoDriver { X11, Dummy };

class SdlDisplay {
public:
    SdlDisplay(InputRouter& router, RequestQueue& requests);
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Starts SDL on the calling thread, which becomes the display thread, and chooses the device
    // scale. False, with a one-line reason, when there is no display to open.
    bool Init(const DeviceScaleSources& scale, SdlVideoDriver driver, std::string* reason);
    // Handles native events and requests for as long as the process lives.
    [[noreturn]] void Run();

    status_t OpenWindow(NativeWindowId id, const NativeWindowSettings& settings,
                        std::shared_ptr<PresentBuffer> buffer, NativeEventSink* sink);
    void CloseWindow(NativeWindowId id);
    void SetTitle(NativeWindowId id, const std::string& title);
    void SetFrame(NativeWindowId id, const IntRect& frame);
    void Raise(NativeWindowId id);
    // While the focused window takes text, SDL's text input is on and a key-down comes with the
    // text that SDL queues right after it for the same X press (DisplayServer::SetTakesText).
    void SetTakesText(NativeWindowId id, bool takes);
    // Puts what was presented since the last flush on the screen.
    void Flush(NativeWindowId id);
    IntRect ScreenFrame();
    void SetWindowIcons(std::vector<WindowIcon> icons) { fIcons = std::move(icons); }

    // Whether SDL runs on X11, and the device scale; known once Init() has returned, and
    // unchanged after, so that the thread that waited for Init() may read them.
    bool IsX11() const { return fX11; }
    int32 Scale() const { return fScale; }
    // Every window opened from now on names this X window as its drop target (XdndProxy).
    void SetDropProxy(unsigned long proxy) { fDropProxy = proxy; }
    // Something was dropped on the X window at `where` (screen coordinates).
    void Drop(unsigned long xWindow, BPoint where, DroppedItems items);

private:
    struct NativeWindow {
        SDL_Window* window = nullptr;
        uint32 sdlId = 0;
        unsigned long xWindow = 0;
        std::shared_ptr<PresentBuffer> buffer;
        // The surface last drawn into and its size: a new one needs all of the pixels.
        SDL_Surface* surface = nullptr;
        int32 surfaceWidth = 0;
        int32 surfaceHeight = 0;
        bool takesText = false;
    };

    static IntRect NativeFrame(int x, int y, int width, int height);

    // Native events, in SdlDisplayEvents.cpp.
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleX11Event(const _XEvent& event);
    void HandleX11Press(const _XEvent& event);
    void HandleXiMotion();
    void HandleKey(const SDL_Event& event);
    void HandleText(const SDL_Event& event);
    std::string TakeTypedText();
    bool FocusTakesText() const;
    void ApplyTextInput();
    void FrameChanged(NativeWindowId id, NativeWindow& window, const IntRect& frame);
    void Lose(NativeWindowId id);
    void ApplyFocus();
    void KeepPointerGrabbed();
    // Called by SDL for every event it queues, on the thread that queues it.
    static int WatchEvent(void* display, SDL_Event* event);

    void Draw(NativeWindow& window, bool everything);
    NativeWindowId FindSdl(uint32 sdlId) const;
    NativeWindowId FindX11(unsigned long xWindow) const;

public:
    // The window's X id, or 0 (no X, or no such window).
    unsigned long XWindowOf(NativeWindowId id) const;

private:
    InputRouter& fRouter;
    RequestQueue& fRequests;
    uint32 fWakeEvent = 0;
    // With SDL's dummy driver no native event ever comes: the thread waits for requests.
    bool fWaitForSdl = true;
    bool fX11 = false;
    int32 fScale = 1;
    bool fFocusFollowsPointer = false;
    NativeWindowId fAppliedFocus = 0;
    // Whether SDL's text input is on (off at start).
    bool fTextInputOn = false;
    // SDL's connection to the X server, known once the first window is open.
    void* fXDisplay = nullptr;
    // Where XInput2's moves put the pointer, oldest first: read while SDL still holds their
    // data, taken when their events come out of SDL's queue, so they keep their place among
    // the other events.
    std::deque<X11PointerSample> fXiMoves;
    // The X window that got the press while a button is held. SDL lets go of the pointer
    // whenever it sees the pointer cross a window or the focus change, which ends X's grab
    // of the press too: then the server grabs the pointer again itself.
    unsigned long fPressWindow = 0;
    bool fGrabMayBeLost = false;
    bool fPointerGrabbed = false;
    std::vector<WindowIcon> fIcons;
    unsigned long fDropProxy = 0;
    std::map<NativeWindowId, NativeWindow> fWindows;
    KeyPresses fKeyPresses{[this](unsigned long xWindow) { return FindX11(xWindow) != 0; }};
};

} // namespace platform
