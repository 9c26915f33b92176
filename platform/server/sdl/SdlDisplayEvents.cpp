// SPDX-License-Identifier: MIT
// SdlDisplay's side of the native events: input to the router, window events to the sinks.

#include "platform/render/Utf8.h"
#include "platform/server/sdl/SdlDisplay.h"
#include "platform/server/sdl/SdlKeys.h"
#include "platform/server/sdl/x11/X11Support.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

namespace {

// An X press's modifier state in SDL's terms, which the key's code and text are read with.
uint16 sdl_state_of_x11(unsigned state) {
    uint16 sdlState = 0;
    if ((state & ShiftMask) != 0)
        sdlState |= KMOD_LSHIFT;
    if ((state & LockMask) != 0)
        sdlState |= KMOD_CAPS;
    if ((state & ControlMask) != 0)
        sdlState |= KMOD_LCTRL;
    if ((state & Mod1Mask) != 0)
        sdlState |= KMOD_LALT;
    return sdlState;
}

} // namespace

void SdlDisplay::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_SYSWMEVENT:
        if (event.syswm.msg->subsystem == SDL_SYSWM_X11)
            HandleX11Event(event.syswm.msg->msg.x11.event);
        break;
    case SDL_KEYDOWN:
        HandleKey(event);
        break;
    case SDL_TEXTINPUT:
        HandleText(event);
        break;
    default:
        // The wake-up event only ends the wait; the requests run after the events.
        break;
    }
}

int SdlDisplay::WatchEvent(void* display, SDL_Event* event) {
    // SDL queues the system event of an XInput2 move after it has freed the move's data; here,
    // on the display thread that pumps SDL's events, the data is still there. Every other
    // event, on any thread, is left alone.
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& native = event->syswm.msg->msg.x11.event;
    if (!x11_is_xi_motion(native))
        return 0;
    auto* self = static_cast<SdlDisplay*>(display);
    X11PointerSample sample;
    if (!x11_read_xi_motion(native, &sample))
        sample.screenPoint = self->fRouter.Pointer().screenPoint;
    self->fXiMoves.push_back(sample);
    return 0;
}

void SdlDisplay::HandleWindowEvent(const SDL_Event& event) {
    // SDL may have let go of the pointer on its way to this event.
    if (fRouter.Pointer().buttons != 0)
        fGrabMayBeLost = true;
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
            FrameChanged(id, window,
                         NativeFrame(event.window.data1, event.window.data2, frame->Width(),
                                     frame->Height()));
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (frame) {
            FrameChanged(
                id, window,
                NativeFrame(frame->left, frame->top, event.window.data1, event.window.data2));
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
    switch (event.type) {
    case ButtonPress:
    case ButtonRelease: {
        uint32 button = x11_button(event.xbutton.button);
        if (button == 0) {
            BPoint notches = x11_wheel_notches(event.xbutton.button);
            // A notch is a press and a release of its button: the press turns the wheel.
            if (event.type == ButtonPress && notches != BPoint(0, 0)) {
                fRouter.MouseWheel(BPoint(float(event.xbutton.x_root), float(event.xbutton.y_root)),
                                   notches, x11_modifiers(event.xbutton.state));
            }
            break;
        }
        BPoint where(float(event.xbutton.x_root), float(event.xbutton.y_root));
        uint32 modifiers = x11_modifiers(event.xbutton.state);
        if (event.type == ButtonPress)
            HandleX11Press(event);
        else
            fRouter.MouseUp(where, button, modifiers);
        break;
    }
    case GenericEvent:
        if (x11_is_xi_motion(event))
            HandleXiMotion();
        break;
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
    case KeyPress:
        fKeyPresses.Pressed(event.xkey.keycode, event.xkey.window, event.xkey.state);
        break;
    case KeyRelease:
        fKeyPresses.Released(event.xkey.keycode);
        break;
    case FocusIn:
        if (fXDisplay != nullptr && FindX11(event.xfocus.window) != 0)
            fKeyPresses.FocusTaken(x11_keys_down(fXDisplay));
        break;
    default:
        break;
    }
}

void SdlDisplay::HandleX11Press(const _XEvent& event) {
    if (fRouter.Pointer().buttons == 0) {
        // X's own grab of the press holds the pointer for this window from here on.
        fPressWindow = event.xbutton.window;
        fGrabMayBeLost = false;
    }
    fRouter.MouseDown(BPoint(float(event.xbutton.x_root), float(event.xbutton.y_root)),
                      x11_button(event.xbutton.button), x11_modifiers(event.xbutton.state));
}

void SdlDisplay::HandleXiMotion() {
    if (fXiMoves.empty())
        return;
    X11PointerSample move = fXiMoves.front();
    fXiMoves.pop_front();
    // X sends these only while nothing grabs the pointer: during a press, the grab is gone.
    if (fRouter.Pointer().buttons != 0)
        fGrabMayBeLost = true;
    fRouter.MouseMoved(move.screenPoint, move.modifiers);
}

void SdlDisplay::HandleKey(const SDL_Event& event) {
    // Taken first, so that the text of a key-down that is not acted on goes with it.
    std::string typed = TakeTypedText();
    const KeyPresses::KeyDown keyDown = fKeyPresses.TakeKeyDown();
    if (!keyDown.acted)
        return;
    // X's record of the modifiers, not SDL's, which SDL may have just reset (KeyPresses.h).
    const uint16 state = keyDown.modifierState ? sdl_state_of_x11(*keyDown.modifierState)
                                               : uint16(event.key.keysym.mod);
    // With Ctrl or Alt a key is a command, whatever it would have typed.
    if ((state & (KMOD_CTRL | KMOD_ALT)) != 0 || !FocusTakesText())
        typed.clear();
    uint32 key = sdl_key_code(event.key.keysym.sym, state);
    if (key == 0 && !typed.empty()) {
        // A character beyond ASCII ("é"), known only by its text.
        const char* text = typed.c_str();
        key = next_code_point(text);
    }
    if (key != 0) {
        fRouter.KeyDown(key, sdl_modifiers(state), 0, sdl_position_digit(event.key.keysym.scancode),
                        std::move(typed));
    }
}

void SdlDisplay::HandleText(const SDL_Event& event) {
    // Text without a key-down of its own, as an input method composes it: a key for each
    // character.
    if (!FocusTakesText())
        return;
    for (const char* at = event.text.text; *at != '\0';) {
        const char* start = at;
        const uint32 character = next_code_point(at);
        fRouter.KeyDown(character, 0, 0, -1, std::string(start, at));
    }
}

std::string SdlDisplay::TakeTypedText() {
    // SDL queues a press's text right after its key-down; only our own wake-ups, pushed by
    // other threads, can come between the two.
    SDL_Event queued[8];
    const int count = SDL_PeepEvents(queued, 8, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    int next = 0;
    while (next < count && queued[next].type == fWakeEvent)
        ++next;
    SDL_Event text;
    // The first text queued is the one just seen, as no other comes before it.
    if (next == count || queued[next].type != SDL_TEXTINPUT ||
        SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) != 1)
        return {};
    return text.text.text;
}

bool SdlDisplay::FocusTakesText() const {
    auto it = fWindows.find(fRouter.Focus());
    return it != fWindows.end() && it->second.takesText;
}

void SdlDisplay::ApplyTextInput() {
    // Off unless a text field waits for it, so that a desktop's input method sees no other key.
    const bool wanted = FocusTakesText();
    if (wanted == fTextInputOn)
        return;
    fTextInputOn = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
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

void SdlDisplay::KeepPointerGrabbed() {
    const uint32 held = fRouter.Pointer().buttons;
    if (held == 0) {
        if (fPointerGrabbed)
            x11_ungrab_pointer(fXDisplay);
        fPointerGrabbed = false;
        fPressWindow = 0;
        return;
    }
    if (!fGrabMayBeLost || fXDisplay == nullptr || fPressWindow == 0)
        return;
    fGrabMayBeLost = false;
    X11Pointer pointer = x11_grab_pointer(fXDisplay, fPressWindow);
    fPointerGrabbed = pointer.buttons != 0;
    // Released while nothing held the pointer, perhaps outside every window, where no release
    // reaches us: the gesture ends here. A release still on its way then changes nothing.
    if (pointer.buttons == 0)
        fRouter.MouseUp(pointer.screenPoint, held, 0);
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

} // namespace platform
