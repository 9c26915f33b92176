// SPDX-License-Identifier: MIT
#pragma once

// A rectangle of a window that draws itself and takes the user's input.
//
// Threads: a view attached to a window belongs to that window's thread. Its state (geometry,
// children, colours, font, pen) is guarded by the window's lock: the window's thread holds it
// for every hook, and any other thread changes the view only while it holds the lock too.
// Invalidate() is the exception: any thread may call it at any time, holding the lock or not,
// and it never waits. Before the view is attached (or while its window has never been shown)
// whoever built it may use it freely.
//
// Coordinates are floats, y down; a rectangle includes both edges, so (0, 0, 15, 15) is 16 x 16
// pixels. Bounds() is the view in its own coordinates, its left-top the scroll origin; Frame()
// is the view in its parent's. Views sit on whole pixels: a fractional frame edge goes to the
// pixel whose centre it names.

#include "platform/app/Handler.h"
#include "platform/interface/Font.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/Rect.h"

#include <memory>
#include <vector>

class BBitmap;
class BMessage;
class BScrollBar;
class BWindow;

// The transit of a mouse move, as MouseMoved() receives it.
enum : uint32 {
    B_ENTERED_VIEW = 0,
    B_INSIDE_VIEW = 1,
    B_EXITED_VIEW = 2,
    B_OUTSIDE_VIEW = 3,
};

namespace platform {
struct ViewBitmap;
struct LineArray;
} // namespace platform

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    // Deletes the children first. A view still attached leaves its parent before it goes.
    ~BView() override;

    // --- The tree. A child belongs to its parent, which deletes it; it may have one parent.
    // `before` puts it ahead of that child (drawn under it); null appends it.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    bool RemoveSelf();
    int32 CountChildren() const { return int32(fChildren.size()); }
    BView* ChildAt(int32 index) const;
    BView* NextSibling() const;
    BView* PreviousSibling() const;
    // Null for a view added to the window itself.
    BView* Parent() const;
    BWindow* Window() const { return fWindow; }
    // The scroll bar of that orientation that scrolls this view, or null.
    BScrollBar* ScrollBar(orientation direction) const;
    // This view or the first one below it, in tree order, with that name.
    BView* FindView(const char* name) const;

    // --- Geometry. Changes are redrawn; FrameResized() follows a size change for views with
    // B_FRAME_EVENTS.
    BRect Bounds() const;
    BRect Frame() const { return fFrame; }
    void MoveTo(BPoint where);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void MoveBy(float dx, float dy);
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);
    // Makes `where` the left-top of Bounds(): what the view draws there shows at its left-top.
    void ScrollTo(BPoint where);
    void ScrollTo(float x, float y) { ScrollTo(BPoint(x, y)); }
    void ScrollBy(float dx, float dy);
    virtual void GetPreferredSize(float* width, float* height);
    virtual void ResizeToPreferred();

    uint32 ResizingMode() const { return fResizingMode; }
    void SetResizingMode(uint32 mode) { fResizingMode = mode; }
    uint32 Flags() const { return fFlags; }
    void SetFlags(uint32 flags) { fFlags = flags; }

    BPoint ConvertToParent(BPoint point) const;
    BRect ConvertToParent(BRect rect) const;
    BPoint ConvertFromParent(BPoint point) const;
    BRect ConvertFromParent(BRect rect) const;
    // The window's coordinates: its content area, (0, 0) at its left-top.
    BPoint ConvertToWindow(BPoint point) const;
    BRect ConvertToWindow(BRect rect) const;
    BPoint ConvertFromWindow(BPoint point) const;
    BRect ConvertFromWindow(BRect rect) const;
    BPoint ConvertToScreen(BPoint point) const;
    BRect ConvertToScreen(BRect rect) const;
    BPoint ConvertFromScreen(BPoint point) const;
    BRect ConvertFromScreen(BRect rect) const;

    // --- Hooks, called on the window's thread with the window locked.
    virtual void AttachedToWindow();
    virtual void DetachedFromWindow();
    // `updateRect`, in the view's coordinates, holds what needs drawing; drawing is clipped to
    // it and to the view. The view colour and bitmap are already painted there.
    virtual void Draw(BRect updateRect);
    // `where` in the view's coordinates.
    virtual void MouseDown(BPoint where);
    virtual void MouseUp(BPoint where);
    // `transit` is B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW or B_OUTSIDE_VIEW; `dragged`
    // is always null here.
    virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged);
    // `bytes` holds the key's UTF-8 (B_TAB, B_ENTER, B_SPACE... for those keys). A key the
    // view leaves to the base goes on to its parent, so a scroll view takes the keys its
    // target does not.
    virtual void KeyDown(const char* bytes, int32 numBytes);
    // Whether the view edits text now. While it has the focus, `bytes` is then what the key
    // typed with Shift and the keyboard's layout ("!", "é"); in a view that does not, a key
    // gives its own character, without Shift's symbols ("1" for Shift+1), as always.
    virtual bool EditsText() const { return false; }
    // Messages for the view; B_MOUSE_WHEEL_CHANGED comes to the view under the pointer and
    // goes on to its parent unless a view takes it.
    void MessageReceived(BMessage* message) override;
    virtual void FrameResized(float newWidth, float newHeight);
    // Gives the view the window's keyboard focus, or takes it away; a subclass that shows its
    // focus redraws here and calls the base.
    virtual void MakeFocus(bool focus = true);
    bool IsFocus() const;

    // --- Redrawing: adds the area (the whole view, or `rect` in its coordinates) to the
    // window's next update. Any thread, lock or not; never waits; harmless for a view that is
    // in no window or in one that is hidden.
    void Invalidate();
    void Invalidate(BRect rect);

    // The pointer in the view's coordinates (also outside the view and the window) and the
    // buttons held. Inside MouseDown() with `checkQueue`, the first call gives the press that
    // started the gesture, and each later one the state as it is now, except that a button
    // change still queued for the window comes first, oldest first; it and the moves queued
    // before it are taken out of the queue. Otherwise the state as it is now.
    void GetMouse(BPoint* location, uint32* buttons, bool checkQueue = true);

    // --- Drawing state. Alpha bytes are kept but not used: drawing copies colours as they are.
    void SetHighColor(rgb_color color) { fHighColor = color; }
    void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { SetHighColor({r, g, b, a}); }
    rgb_color HighColor() const { return fHighColor; }
    void SetLowColor(rgb_color color) { fLowColor = color; }
    void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { SetLowColor({r, g, b, a}); }
    rgb_color LowColor() const { return fLowColor; }
    // Painted over every updated area before Draw(); B_TRANSPARENT_COLOR paints nothing.
    void SetViewColor(rgb_color color) { fViewColor = color; }
    void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { SetViewColor({r, g, b, a}); }
    rgb_color ViewColor() const { return fViewColor; }
    // A copy of the bitmap's pixels, painted after the view colour from the view's left-top,
    // repeated across and down with B_TILE_BITMAP; the caller may delete its bitmap.
    // `followFlags` is kept for the Be API; the bitmap always follows the left-top.
    void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                       uint32 options = B_TILE_BITMAP);
    void ClearViewBitmap();

    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    void GetFont(BFont* font) const { *font = fFont; }
    void SetFontSize(float size) { fFont.SetSize(size); }
    float FontSize() const { return fFont.Size(); }
    float StringWidth(const char* string) const { return fFont.StringWidth(string); }
    void GetFontHeight(font_height* height) const { fFont.GetHeight(height); }

    void MovePenTo(BPoint where) { fPen = where; }
    void MovePenTo(float x, float y) { fPen = BPoint(x, y); }
    void MovePenBy(float dx, float dy) { fPen += BPoint(dx, dy); }
    BPoint PenLocation() const { return fPen; }

    // --- Drawing. Inside Draw() it is clipped to the update; anywhere else (a hook drawing by
    // itself) to the view, and it reaches the screen when the window is next unlocked.
    // Patterns: B_SOLID_HIGH, B_SOLID_LOW, or any 8 x 8 mix of the two colours.
    void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
    // The rectangle's one-pixel outline, on its edges.
    void StrokeRect(BRect rect, pattern stroke = B_SOLID_HIGH);
    // One pixel wide, both ends included; the pen moves to `end`.
    void StrokeLine(BPoint start, BPoint end, pattern stroke = B_SOLID_HIGH);
    void StrokeLine(BPoint end, pattern stroke = B_SOLID_HIGH);
    // Lines gathered and drawn together, each in its own colour, when the array is closed.
    void BeginLineArray(int32 count);
    void AddLine(BPoint start, BPoint end, rgb_color color);
    void EndLineArray();
    // The text's baseline starts at `where` (or the pen); the pen moves to its end.
    void DrawString(const char* string, BPoint where);
    void DrawString(const char* string);
    // The bitmap's left-top pixel at `where`.
    void DrawBitmap(const BBitmap* bitmap, BPoint where);
    // True only inside Draw() during the window's update, and only when that update repaints
    // all that is visible of this view: false when a hook calls Draw() itself and for an
    // update of part of the view.
    bool IsUpdatingAll() const;

private:
    friend class BWindow;
    friend class BScrollBar;

    void SetWindow(BWindow* window);
    void CallAttached();
    void CallDetached();
    void ParentResized(float dw, float dh);
    void GeometryChanged();
    BPoint WindowOrigin() const;
    // The window, if it may be drawn into now.
    BWindow* DrawingWindow() const;
    void UpdateScrollBars();

    std::vector<BView*> fChildren;
    BView* fParent = nullptr;
    BWindow* fWindow = nullptr;
    // The window's own root view, which is nobody's Parent().
    bool fIsTopView = false;

    BRect fFrame;
    BPoint fScroll;
    uint32 fResizingMode;
    uint32 fFlags;

    rgb_color fHighColor = {0, 0, 0, 255};
    rgb_color fLowColor = {255, 255, 255, 255};
    rgb_color fViewColor = {255, 255, 255, 255};
    BFont fFont;
    BPoint fPen;
    std::unique_ptr<platform::ViewBitmap> fBitmap;
    std::unique_ptr<platform::LineArray> fLineArray;

    // The scroll bars that scroll this view; they are told when it scrolls.
    BScrollBar* fHorizontalBar = nullptr;
    BScrollBar* fVerticalBar = nullptr;
};
