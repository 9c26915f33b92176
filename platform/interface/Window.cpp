// SPDX-License-Identifier: MIT
// BWindow's life (construction, showing, closing, quitting), its geometry and its dispatch.

#include "platform/interface/Window.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/interface/View.h"
#include "platform/interface/private/RoundTrips.h"
#include "platform/interface/private/UpdateRequests.h"
#include "platform/interface/private/WindowList.h"
#include "platform/interface/private/WindowSink.h"
#include "platform/interface/private/WindowSurface.h"
#include "platform/render/DeviceScale.h"
#include "platform/render/Painter.h"
#include "platform/render/PixelMapping.h"

#include <cstdio>

using platform::DisplayServer;
using platform::IntRect;

namespace {

// Types without a look of their own, such as the untyped window, get the titled one. The way back
// in type_of() is therefore not exact, and each constructor keeps the type and look it was given.
window_look look_of(window_type type) {
    switch (type) {
    case B_DOCUMENT_WINDOW:
        return B_DOCUMENT_WINDOW_LOOK;
    case B_MODAL_WINDOW:
        return B_MODAL_WINDOW_LOOK;
    case B_BORDERED_WINDOW:
        return B_BORDERED_WINDOW_LOOK;
    default:
        return B_TITLED_WINDOW_LOOK;
    }
}

window_type type_of(window_look look) {
    switch (look) {
    case B_TITLED_WINDOW_LOOK:
        return B_TITLED_WINDOW;
    case B_DOCUMENT_WINDOW_LOOK:
        return B_DOCUMENT_WINDOW;
    case B_MODAL_WINDOW_LOOK:
        return B_MODAL_WINDOW;
    case B_BORDERED_WINDOW_LOOK:
        return B_BORDERED_WINDOW;
    default:
        return B_UNTYPED_WINDOW;
    }
}

bool is_decorated(window_look look) {
    return look == B_TITLED_WINDOW_LOOK || look == B_DOCUMENT_WINDOW_LOOK;
}

IntRect inflated(const IntRect& rect, int32 by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

} // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32)
    : BLooper(title) {
    fType = type;
    fLook = look_of(type);
    Init(frame, title, flags);
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
                 uint32)
    : BLooper(title) {
    fType = type_of(look);
    fLook = look;
    fFeel = feel;
    Init(frame, title, flags);
}

// Both constructors end here, with the look already set: the border width and the close box are
// worked out from it.
void BWindow::Init(BRect frame, const char* title, uint32 flags) {
    // A std::string must not be built from a null pointer.
    fTitle = title != nullptr ? title : "";
    fFrame = frame;
    fFlags = flags;
    fSelf = BMessenger(this);
    fAppMessenger = be_app_messenger;
    fWindowClass = be_app != nullptr ? be_app->Signature() : "";

    fTopView = std::make_unique<BView>(Bounds(), "top view", B_FOLLOW_ALL_SIDES, 0);
    fTopView->fIsTopView = true;
    fTopView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    // The root view gets its window without attach hooks. Views added later find fWindow set on it
    // and are attached at once, even while the window is hidden.
    fTopView->SetWindow(this);

    fUpdates = std::make_unique<platform::UpdateRequests>();
    fSurface = std::make_unique<platform::WindowSurface>(BorderWidth());
    fPainter = std::make_unique<platform::Painter>(fSurface->Pixels());
    fUpdateClip = std::make_unique<platform::Region>();
    // The sink is built from fSelf, and the painter from the surface's pixels, so both come after
    // what they use. The window joins the list last, when its parts exist.
    fSink = std::make_unique<platform::WindowSink>(fSelf, HasCloseBox(), BorderWidth());
    platform::WindowList::Add(fSelf, this);
}

BWindow::~BWindow() {
    fClosing = true;
    // The order matters: no new messages, then no native window that could use the sink, then the
    // views. Their detach hooks run while they still have a window, and they are deleted while the
    // window's other members are still there.
    MessageQueue()->Close();
    CloseNativeWindow();
    fTopView->CallDetached();
    fTopView->SetWindow(nullptr);
    fTopView.reset();
    // Threads waiting for a round trip still in the queue get their answer here; without it they
    // would wait on a window that is gone.
    DrainRoundTrips();
    platform::WindowList::Remove(fSelf);
    // Only now, so that the application's QuitRequested() finds the views gone.
    if ((fFlags & B_QUIT_ON_WINDOW_CLOSE) != 0)
        fAppMessenger.SendMessage(B_QUIT_REQUESTED);
}

// --- Looks and the native window

int32 BWindow::BorderWidth() const {
    // Looks that the display server does not decorate get a border inside the native window,
    // around the content.
    bool bordered = fLook == B_MODAL_WINDOW_LOOK || fLook == B_BORDERED_WINDOW_LOOK;
    return bordered ? platform::WindowSurface::B_WINDOW_BORDER_WIDTH : 0;
}

bool BWindow::HasCloseBox() const {
    return is_decorated(fLook) && (fFlags & B_NOT_CLOSABLE) == 0;
}

window_type BWindow::Type() const {
    return fType;
}

IntRect BWindow::NativeFrame() const {
    return platform::device_rect_of(inflated(platform::pixel_rect_of(fFrame), BorderWidth()),
                                    fScale);
}

platform::NativeWindowSettings BWindow::NativeSpec() const {
    platform::NativeWindowSettings settings;
    settings.frame = NativeFrame();
    settings.title = fTitle;
    settings.windowClass = fWindowClass;
    settings.decorated = is_decorated(fLook);
    constexpr uint32 kNotResizable = B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE;
    // Forbidding one direction leaves the native window resizable; it takes the general flag or
    // both directions together to fix its size.
    settings.resizable =
        (fFlags & B_NOT_RESIZABLE) == 0 && (fFlags & kNotResizable) != kNotResizable;
    return settings;
}

// The surface, the painter and the input all follow the server's scale from now on.
void BWindow::TakeDeviceScale() {
    fScale = DisplayServer::Get()->Scale();
    fSurface->SetScale(fScale);
    fPainter->SetScale(fScale);
    fSink->SetScale(fScale);
}

const char* BWindow::OpenNativeWindow() {
    DisplayServer* server = DisplayServer::Get();
    if (server == nullptr)
        return "the display server is not running";
    TakeDeviceScale();
    IntRect content = platform::pixel_rect_of(fFrame);
    fSurface->Resize(content.Width(), content.Height());
    GeometryChanged();
    fSink->SetNativeFrame(NativeFrame());
    platform::NativeWindowId id = server->OpenWindow(NativeSpec(), fSink.get());
    if (id <= 0)
        return "the display server refused it";
    fNativeWindow = id;
    // A native window starts without text; the next unlock tells it of the focus.
    fToldFocusEditsText = false;
    return nullptr;
}

// May be called again without harm: the id is 0 once the window is closed. The press, hover and
// button state goes too, so a gesture cut off by hiding does not carry on when the window is shown
// again.
void BWindow::CloseNativeWindow() {
    if (fNativeWindow <= 0)
        return;
    if (DisplayServer* server = DisplayServer::Get())
        server->CloseWindow(fNativeWindow);
    fNativeWindow = 0;
    fPressView = nullptr;
    fHoverView = nullptr;
    fButtons = 0;
}

// --- Showing and quitting

void BWindow::Show() {
    Lock();
    const char* failure = nullptr;
    if (fHidden) {
        failure = OpenNativeWindow();
        if (failure == nullptr) {
            fHidden = false;
            InvalidateAll();
        }
    }
    bool start = failure == nullptr && !fStarted;
    // Set under the lock, so that of two threads showing the window only one starts its loop.
    // Later calls only reopen the native window.
    fStarted = fStarted || start;
    Unlock();
    // The lock is released before the loop starts or a failure is handled.
    if (start) {
        const status_t started = Run();
        if (started != B_OK)
            failure = status_description(started);
    }
    if (failure != nullptr)
        FailToShow(failure);
}

void BWindow::FailToShow(const char* reason) {
    std::fprintf(stderr, "moxcel: cannot show the window \"%s\": %s\n", fTitle.c_str(), reason);
    // The application is told before Quit(), after which this object may no longer exist.
    if (be_app != nullptr)
        be_app->WindowFailedToShow();
    // A window that cannot show itself goes, as if it had been closed.
    Quit();
}

// Only the native window goes. The loop keeps running and the views stay attached, so Show() can
// open a new one.
void BWindow::Hide() {
    Lock();
    if (!fHidden) {
        fHidden = true;
        CloseNativeWindow();
    }
    Unlock();
}

void BWindow::Quit() {
    // On the window's thread the object goes once the current dispatch ends; the native
    // window goes at once.
    if (IsLocked() && !fHidden)
        Hide();
    BLooper::Quit();
}

// Not idle: the window closed in the round, and its last dispatch may have made work for
// other windows (a chooser that placed its pattern has the board redrawn), so the waiter looks
// once more.
void BWindow::DrainRoundTrips() {
    // Other messages left in the queue are dropped unhandled.
    while (std::unique_ptr<BMessage> message = MessageQueue()->NextMessage()) {
        if (message->what == platform::B_WINDOW_ROUND_TRIP)
            platform::RoundTrips::Get().Answer(message->GetInt64("ticket", 0), false);
    }
}

// Idle: nothing was handled or drawn since the last round trip, and nothing waits. A round in
// which every window is idle so finds them all idle when it began, since windows only make
// work for each other by handling something.
void BWindow::AnswerRoundTrip(BMessage* message) {
    // Pending drawing is done and presented before the answer, so whoever waits finds it finished.
    DrawPendingUpdate();
    PresentDrawn();
    bool idle = !fBusySinceRoundTrip && MessageQueue()->IsEmpty() && !fUpdates->IsPending();
    // Cleared once read, so the next round trip measures from this one.
    fBusySinceRoundTrip = false;
    platform::RoundTrips::Get().Answer(message->GetInt64("ticket", 0), idle);
}

void BWindow::CloseOnUserRequest(bool nativeWindowLost) {
    if (nativeWindowLost) {
        // The native window is already gone, so its id is forgotten and not closed a second time.
        // Marked as hidden, the window can be opened again by Show() if QuitRequested() refuses.
        fNativeWindow = 0;
        fHidden = true;
    }
    if (QuitRequested())
        Quit();
}

// --- Dispatch

void BWindow::DispatchMessage(BMessage* message, BHandler* handler) {
    // The question itself does not count as work; if it did, no window would ever answer that it
    // is idle.
    if (message->what != platform::B_WINDOW_ROUND_TRIP)
        fBusySinceRoundTrip = true;
    // Only messages addressed to the window itself are sorted below; one for a view or another
    // handler goes the usual way.
    if (handler != this) {
        BLooper::DispatchMessage(message, handler);
        return;
    }
    switch (message->what) {
    case B_MOUSE_DOWN:
        HandleMouseDown(message);
        break;
    case B_MOUSE_UP:
        HandleMouseUp(message);
        break;
    case B_MOUSE_MOVED:
        HandleMouseMoved(message);
        break;
    case B_KEY_DOWN:
        HandleKeyDown(message);
        break;
    case B_MOUSE_WHEEL_CHANGED:
        HandleMouseWheel(message);
        break;
    case B_SIMPLE_DATA:
        HandleDrop(message);
        break;
    case B_WINDOW_ACTIVATED:
        // Stored before the hook, which therefore sees the new state. A message without the field
        // counts as deactivation.
        fActive = message->GetBool("active", false);
        WindowActivated(fActive);
        break;
    case platform::B_WINDOW_UPDATE:
        DrawPendingUpdate();
        break;
    case platform::B_WINDOW_ROUND_TRIP:
        AnswerRoundTrip(message);
        break;
    case platform::B_NATIVE_FRAME_CHANGED:
        NativeFrameChanged(message->GetRect("frame", BRect()));
        break;
    case platform::B_NATIVE_WINDOW_LOST:
        CloseOnUserRequest(true);
        break;
    case B_QUIT_REQUESTED:
        CloseOnUserRequest(false);
        break;
    default:
        BLooper::DispatchMessage(message, handler);
        break;
    }
}

void BWindow::MessageReceived(BMessage* message) {
    BLooper::MessageReceived(message);
}

void BWindow::FrameMoved(BPoint) {}
void BWindow::FrameResized(float, float) {}
void BWindow::WindowActivated(bool) {}

// --- Views

void BWindow::AddChild(BView* child, BView* before) {
    // The window's children are the root view's children, so adding one here follows the same
    // rules as in any view.
    fTopView->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child) {
    return fTopView->RemoveChild(child);
}

int32 BWindow::CountChildren() const {
    return fTopView->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const {
    return fTopView->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const {
    // Starts below the root view, so its own name is never matched.
    for (int32 i = 0; i < fTopView->CountChildren(); ++i) {
        if (BView* found = fTopView->ChildAt(i)->FindView(name))
            return found;
    }
    return nullptr;
}
