// SPDX-License-Identifier: MIT
#pragma once

// A window: a looper with a native window, a tree of views, and a thread of its own (started
// by Show()) that handles its messages, its updates and its input.
//
// Threads: the window's thread holds the window's lock while it dispatches a message or draws
// an update; every hook (Draw, MouseDown, MessageReceived, QuitRequested...) runs there. Any
// other thread that touches the window or its views holds the lock (Lock() nests). Posting,
// BView::Invalidate() and the display server's input never take the lock and never wait for
// the window's thread. Before Show() the thread that built the window may change it freely.
// Quit() is safe from the window's own thread and from any other (see BLooper::Quit()).
//
// The frame is the content area in screen coordinates with both edges included: (100, 100,
// 700, 700) is 601 x 601 pixels at (100, 100). Frames, bounds and points are logical pixels;
// on a screen with a device scale above 1 the native window stands at scale times its frame's
// place and is scale times as large, and only the platform knows it (DeviceScale.h). Window.cpp
// holds the window's life and dispatch, WindowGeometry.cpp its frame, WindowUpdate.cpp its drawing
// and WindowInput.cpp its mouse and keys.

#include "platform/app/Looper.h"
#include "platform/app/Messenger.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/server/NativeWindowId.h"
#include "platform/values/Rect.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class BView;

namespace platform {
struct IntRect;
struct NativeWindowSettings;
class Painter;
class Region;
class UpdateRequests;
class WindowSink;
class WindowSurface;
} // namespace platform

class BWindow : public BLooper {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    // Closes the native window, detaches and deletes the views; with B_QUIT_ON_WINDOW_CLOSE
    // then asks the application to quit. Windows end through Quit().
    ~BWindow() override;

    // The first Show() opens the native window and starts the window's thread. A window whose
    // native window or thread cannot be made says so in one line on standard error, tells the
    // application (a start-up then fails) and quits: the object is gone when Show() returns.
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const { return fHidden; }
    // Closes the window, ends its thread and destroys it.
    void Quit() override;

    // Input, updates and the platform's own messages; the rest goes to MessageReceived().
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;

    // Hooks, on the window's thread.
    virtual void FrameMoved(BPoint newPosition);
    virtual void FrameResized(float newWidth, float newHeight);
    virtual void WindowActivated(bool active);

    // The views added to the window itself, which it deletes when it goes.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    // The first view in the window, in tree order, with that name.
    BView* FindView(const char* name) const;
    // The view with the keyboard focus, or null.
    BView* CurrentFocus() const { return fFocus; }

    // The key, pressed with exactly these modifiers, posts a copy of the message to the
    // window before any view sees the key; the window owns the message. Any key may be a
    // shortcut, Escape and Enter too, and a shortcut comes before the window's own Ctrl+W and
    // Ctrl+Q. A letter matches whatever its case (Caps Lock, or Shift, which the key's
    // modifiers still have to name): 'z' with B_CONTROL_KEY | B_SHIFT_KEY is Ctrl+Shift+Z. A
    // digit ('0' to '9', without Shift among `modifiers`) is also matched by the key on its
    // place on the top row or the keypad, whatever character that key types, and with Shift
    // held or not.
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);

    // (0, 0, width, height) of the content area.
    BRect Bounds() const;
    BRect Frame() const { return fFrame; }
    const char* Title() const { return fTitle.c_str(); }
    void SetTitle(const char* title);
    void MoveTo(BPoint where);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void MoveBy(float dx, float dy);
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);
    BPoint ConvertToScreen(BPoint windowPoint) const;
    BPoint ConvertFromScreen(BPoint screenPoint) const;

    uint32 Flags() const { return fFlags; }
    window_look Look() const { return fLook; }
    window_feel Feel() const { return fFeel; }
    window_type Type() const;
    bool IsActive() const { return fActive; }
    // Brings the window to the front with the keyboard focus.
    void Activate(bool active = true);

    // Draws what is waiting to be drawn now instead of when the update message comes.
    void UpdateIfNeeded();

    // The display server's window while shown, otherwise 0: for tests that read its pixels.
    platform::NativeWindowId NativeWindow() const { return fNativeWindow.load(); }
    // The width of the frame the platform draws around undecorated windows, or 0.
    int32 BorderWidth() const;

protected:
    // Hands what was drawn outside an update to the display server.
    void WillUnlock() override;

private:
    friend class BView;

    void Init(BRect frame, const char* title, uint32 flags);
    bool HasCloseBox() const;
    platform::NativeWindowSettings NativeSpec() const;
    platform::IntRect NativeFrame() const;
    // Null once open, else why not.
    const char* OpenNativeWindow();
    void TakeDeviceScale();
    void FailToShow(const char* reason);
    void CloseNativeWindow();
    void NativeFrameChanged(const BRect& rect);
    void ApplyFrame(BRect frame, bool fromOutside);
    void AskToClose();
    void CloseOnUserRequest(bool nativeWindowLost);
    void DrainRoundTrips();
    void AnswerRoundTrip(BMessage* message);

    // WindowUpdate.cpp
    void RequestUpdate(const BView* view, const BRect& rect, bool wholeView);
    void InvalidateAll();
    void DrawPendingUpdate();
    void DrawTree(BView* view, const platform::Region& area);
    void PaintViewBackground(BView* view);
    void GeometryChanged() { fGeometryGeneration++; }
    platform::IntRect VisibleRect(const BView* view) const;
    platform::Painter* PainterFor(const BView* view);
    void MarkDrawn(const BRect& viewRect);
    void MarkDrawn(const platform::IntRect& surfaceArea);
    void PresentDrawn();
    bool CanDraw() const;
    void ViewDetached(BView* view);

    // WindowInput.cpp
    void HandleMouseDown(BMessage* message);
    void HandleMouseUp(BMessage* message);
    void HandleMouseMoved(BMessage* message);
    void HandleMouseWheel(BMessage* message);
    void HandleDrop(BMessage* message);
    void HandleKeyDown(BMessage* message);
    bool HandleShortcut(uint32 key, uint32 modifiers, int32 positionDigit);
    void TellWhetherFocusEditsText();
    void MoveFocus(bool forward);
    BView* ViewAt(BPoint windowPoint) const;
    void SampleMouse(bool checkQueue, BPoint* screenPoint, uint32* buttons);
    bool TakeQueuedButtonChange(BPoint* screenPoint, uint32* buttons);
    void NoteButtons(uint32 buttons, BPoint screenPoint);

    std::string fTitle;
    BRect fFrame;
    window_type fType = B_UNTYPED_WINDOW;
    window_look fLook = B_TITLED_WINDOW_LOOK;
    window_feel fFeel = B_NORMAL_WINDOW_FEEL;
    uint32 fFlags = 0;
    bool fHidden = true;
    bool fStarted = false;
    bool fActive = false;
    // Set once the window is being destroyed: nothing is drawn or presented any more.
    bool fClosing = false;
    // Something was handled or drawn since the last round trip was answered.
    bool fBusySinceRoundTrip = false;
    BMessenger fSelf;
    BMessenger fAppMessenger;
    std::string fWindowClass;
    // The display server's device scale, taken when the native window opens.
    int32 fScale = 1;

    std::unique_ptr<BView> fTopView;
    BView* fFocus = nullptr;
    // What the display server last heard of the focus through SetTakesText, for this native
    // window; told when the window unlocks, so that every way the focus changes is covered.
    bool fToldFocusEditsText = false;
    struct Shortcut {
        uint32 key;
        uint32 modifiers;
        std::unique_ptr<BMessage> message;
    };
    std::vector<Shortcut> fShortcuts;

    std::unique_ptr<platform::WindowSink> fSink;
    // Atomic only so that tests may read it while the window's thread runs a hook.
    std::atomic<platform::NativeWindowId> fNativeWindow{0};
    std::unique_ptr<platform::UpdateRequests> fUpdates;
    std::unique_ptr<platform::WindowSurface> fSurface;

    // The painter over the surface, set up for one view at a time.
    std::unique_ptr<platform::Painter> fPainter;
    const BView* fPainterView = nullptr;
    bool fPainterInUpdate = false;
    uint64 fPainterGeneration = 0;
    // Bumped by every change of the views' geometry, so cached clips are recomputed.
    uint64 fGeometryGeneration = 1;
    // The view whose Draw() runs in an update, and what of it may be drawn (content pixels).
    const BView* fUpdatingView = nullptr;
    // The update repaints all that is visible of fUpdatingView.
    bool fUpdatingAllOfView = false;
    std::unique_ptr<platform::Region> fUpdateClip;

    // The mouse, on the window's thread: the view that got the press while a button is held,
    // the view under a pointer with no button held, and the gesture MouseDown() samples.
    BView* fPressView = nullptr;
    bool fPressViewInside = false;
    BView* fHoverView = nullptr;
    uint32 fButtons = 0;
    bool fInMouseDown = false;
    // The press MouseDown() was called for, until its first GetMouse() has returned it.
    bool fGesturePressPending = false;
    BPoint fGesturePressPoint;
    uint32 fGesturePressButtons = 0;
};
