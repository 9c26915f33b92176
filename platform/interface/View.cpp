// SPDX-License-Identifier: MIT
#include "platform/interface/View.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/ScrollBar.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/ResizingMode.h"
#include "platform/interface/private/ViewBitmap.h"
#include "platform/render/DeviceScale.h"
#include "platform/server/DisplayServer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fFrame(frame), fResizingMode(resizingMode), fFlags(flags) {}

BView::~BView() {
    // Leaves the parent first, while the window is still known, so the views below get their
    // detach hooks. The subclass part of this view is already destroyed, so its own override of
    // DetachedFromWindow() is not reached; the children are still whole, and theirs are.
    RemoveSelf();
    for (BView* child : fChildren) {
        // Without a parent the child's own RemoveSelf() does nothing; otherwise it would erase
        // itself from fChildren while this loop walks the list.
        child->fParent = nullptr;
        delete child;
    }
    // The bars are not deleted here; they only lose their pointer to a view that is about to
    // vanish.
    if (fHorizontalBar != nullptr)
        fHorizontalBar->fTarget = nullptr;
    if (fVerticalBar != nullptr)
        fVerticalBar->fTarget = nullptr;
}

// --- The tree

void BView::AddChild(BView* child, BView* before) {
    assert(child != nullptr && child->fParent == nullptr && "a view has one parent at a time");
    if (child == nullptr || child->fParent != nullptr)
        return;
    // A `before` that is null or no child of this view gives end(), so the child is appended.
    auto at = std::find(fChildren.begin(), fChildren.end(), before);
    fChildren.insert(at, child);
    child->fParent = this;
    if (fWindow == nullptr)
        return;
    // The whole subtree knows its window before the first attach hook runs, so a hook may use
    // Window() on its own view or on those below it.
    child->SetWindow(fWindow);
    fWindow->GeometryChanged();
    child->CallAttached();
    child->Invalidate();
}

bool BView::RemoveChild(BView* child) {
    if (child == nullptr || child->fParent != this)
        return false;
    // The area is marked and the detach hooks run while the child still has its parent and window.
    // The child is not deleted: from here on it belongs to the caller.
    if (fWindow != nullptr) {
        Invalidate(child->Frame());
        child->CallDetached();
        child->SetWindow(nullptr);
        fWindow->GeometryChanged();
    }
    std::erase(fChildren, child);
    child->fParent = nullptr;
    return true;
}

// This also works for a view added to the window itself, since fParent is then the root view that
// Parent() hides.
bool BView::RemoveSelf() {
    return fParent != nullptr && fParent->RemoveChild(this);
}

BView* BView::ChildAt(int32 index) const {
    return index >= 0 && index < CountChildren() ? fChildren[size_t(index)] : nullptr;
}

BView* BView::NextSibling() const {
    if (fParent == nullptr)
        return nullptr;
    const auto& siblings = fParent->fChildren;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return at + 1 < siblings.end() ? *(at + 1) : nullptr;
}

BView* BView::PreviousSibling() const {
    if (fParent == nullptr)
        return nullptr;
    const auto& siblings = fParent->fChildren;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return at != siblings.begin() ? *(at - 1) : nullptr;
}

BScrollBar* BView::ScrollBar(orientation direction) const {
    return direction == B_VERTICAL ? fVerticalBar : fHorizontalBar;
}

BView* BView::Parent() const {
    return fParent != nullptr && !fParent->fIsTopView ? fParent : nullptr;
}

// Depth first, so a deep match under the first child wins over a shallow one under the second. A
// null name matches nothing.
BView* BView::FindView(const char* name) const {
    if (name != nullptr && std::strcmp(Name(), name) == 0)
        return const_cast<BView*>(this);
    for (BView* child : fChildren) {
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

void BView::SetWindow(BWindow* window) {
    if (fWindow != nullptr)
        fWindow->ViewDetached(this);
    fWindow = window;
    if (window != nullptr)
        window->AddHandler(this);
    for (BView* child : fChildren)
        child->SetWindow(window);
}

void BView::CallAttached() {
    // Parent before children: a child that takes something from its parent when attached, such as
    // a view colour, finds what the parent's hook has set.
    AttachedToWindow();
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->CallAttached();
}

void BView::CallDetached() {
    DetachedFromWindow();
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->CallDetached();
}

// --- Geometry

BRect BView::Bounds() const {
    // A frame of (10, 20, 109, 69) scrolled to (0, 30) gives (0, 30, 99, 79): the size comes from
    // the frame, the position from the scroll offset alone.
    return BRect(fScroll.x, fScroll.y, fScroll.x + fFrame.Width(), fScroll.y + fFrame.Height());
}

void BView::GeometryChanged() {
    if (fWindow != nullptr)
        fWindow->GeometryChanged();
}

void BView::MoveTo(BPoint where) {
    if (where == fFrame.LeftTop())
        return;
    BRect old = fFrame;
    fFrame.OffsetTo(where);
    GeometryChanged();
    // The parent redraws both places, since it shows again where the view was. Moving (0, 0, 9, 9)
    // to x = 20 marks (0, 0, 29, 9) in the parent.
    if (fParent != nullptr)
        fParent->Invalidate(old | fFrame);
}

void BView::MoveBy(float dx, float dy) {
    MoveTo(fFrame.LeftTop() + BPoint(dx, dy));
}

void BView::ResizeTo(float width, float height) {
    ResizeBy(width - fFrame.Width(), height - fFrame.Height());
}

void BView::ResizeBy(float dw, float dh) {
    if (dw == 0 && dh == 0)
        return;
    BRect old = fFrame;
    fFrame.right += dw;
    fFrame.bottom += dh;
    // Children get the change in size, not the new size, and settle before this view's
    // FrameResized() runs. Growing the width from 99 to 149 passes 50 down.
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->ParentResized(dw, dh);
    GeometryChanged();
    if (fParent != nullptr)
        fParent->Invalidate(old | fFrame);
    UpdateScrollBars();
    if (fWindow != nullptr && (fFlags & B_FRAME_EVENTS) != 0)
        FrameResized(fFrame.Width(), fFrame.Height());
}

void BView::ParentResized(float dw, float dh) {
    // The new frame may differ in place, size or both. If neither changed, both calls return early
    // and nothing below this child is touched.
    BRect next = platform::follow_parent(fFrame, fResizingMode, dw, dh);
    MoveTo(next.LeftTop());
    ResizeTo(next.Width(), next.Height());
}

void BView::ScrollTo(BPoint where) {
    // A view's origin stays on whole pixels, so every coordinate maps to one screen pixel.
    where = BPoint(std::round(where.x), std::round(where.y));
    // Compared after rounding, so a scroll from 10 to 10.3 ends here without a redraw.
    if (where == fScroll)
        return;
    fScroll = where;
    GeometryChanged();
    Invalidate();
    UpdateScrollBars();
}

void BView::ScrollBy(float dx, float dy) {
    ScrollTo(fScroll + BPoint(dx, dy));
}

void BView::UpdateScrollBars() {
    if (fHorizontalBar != nullptr)
        fHorizontalBar->TargetChanged();
    if (fVerticalBar != nullptr)
        fVerticalBar->TargetChanged();
}

void BView::GetPreferredSize(float* width, float* height) {
    *width = fFrame.Width();
    *height = fFrame.Height();
}

void BView::ResizeToPreferred() {
    float width = 0, height = 0;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

// --- Conversions

BPoint BView::ConvertToParent(BPoint point) const {
    // With the frame at (10, 20) and scrolled to (0, 30), the point (5, 40) becomes (15, 30) in
    // the parent.
    return point - fScroll + fFrame.LeftTop();
}

BRect BView::ConvertToParent(BRect rect) const {
    return rect.OffsetByCopy(fFrame.left - fScroll.x, fFrame.top - fScroll.y);
}

BPoint BView::ConvertFromParent(BPoint point) const {
    return point - fFrame.LeftTop() + fScroll;
}

BRect BView::ConvertFromParent(BRect rect) const {
    return rect.OffsetByCopy(fScroll.x - fFrame.left, fScroll.y - fFrame.top);
}

// Where the view's own (0, 0) lies in the window, which is not its visible corner once it is
// scrolled. A view at (10, 20) scrolled to (0, 30) gives (10, -10). Conversions only shift and
// never scale, so this one point serves for every other.
BPoint BView::WindowOrigin() const {
    BPoint origin = B_ORIGIN;
    for (const BView* view = this; view != nullptr && !view->fIsTopView; view = view->fParent)
        origin = view->ConvertToParent(origin);
    return origin;
}

BPoint BView::ConvertToWindow(BPoint point) const {
    return point + WindowOrigin();
}

BRect BView::ConvertToWindow(BRect rect) const {
    BPoint origin = WindowOrigin();
    return rect.OffsetByCopy(origin.x, origin.y);
}

BPoint BView::ConvertFromWindow(BPoint point) const {
    return point - WindowOrigin();
}

BRect BView::ConvertFromWindow(BRect rect) const {
    BPoint origin = WindowOrigin();
    return rect.OffsetByCopy(-origin.x, -origin.y);
}

BPoint BView::ConvertToScreen(BPoint point) const {
    BPoint inWindow = ConvertToWindow(point);
    // In no window, the view tree's outermost coordinates stand in for the screen's.
    return fWindow != nullptr ? fWindow->ConvertToScreen(inWindow) : inWindow;
}

BRect BView::ConvertToScreen(BRect rect) const {
    BPoint leftTop = ConvertToScreen(rect.LeftTop());
    return rect.OffsetToCopy(leftTop);
}

BPoint BView::ConvertFromScreen(BPoint point) const {
    BPoint inWindow = fWindow != nullptr ? fWindow->ConvertFromScreen(point) : point;
    return ConvertFromWindow(inWindow);
}

BRect BView::ConvertFromScreen(BRect rect) const {
    BPoint leftTop = ConvertFromScreen(rect.LeftTop());
    return rect.OffsetToCopy(leftTop);
}

// --- Hooks

void BView::AttachedToWindow() {}
void BView::DetachedFromWindow() {}
void BView::Draw(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyDown(const char* bytes, int32 numBytes) {
    if (BView* parent = Parent())
        parent->KeyDown(bytes, numBytes);
}

void BView::MessageReceived(BMessage* message) {
    if (message->what == B_MOUSE_WHEEL_CHANGED) {
        if (BView* parent = Parent())
            parent->MessageReceived(message);
        // Wheel messages end here even without a parent; the handler base never sees them.
        return;
    }
    if (message->what == B_SIMPLE_DATA) {
        // A drop this view leaves goes up, its point in the receiver's coordinates.
        const BPoint where = message->GetPoint("where", B_ORIGIN);
        if (BView* parent = Parent()) {
            // Rewritten at each step up, so each receiver reads the point as its own. The message
            // itself is changed, not a copy.
            message->ReplacePoint("where", ConvertToParent(where));
            parent->MessageReceived(message);
        } else if (fWindow != nullptr) {
            message->ReplacePoint("where", ConvertToWindow(where));
            fWindow->MessageReceived(message);
        }
        return;
    }
    BHandler::MessageReceived(message);
}
void BView::FrameResized(float, float) {}

void BView::MakeFocus(bool focus) {
    if (fWindow == nullptr)
        return;
    if (!focus) {
        // Giving up focus must not take it from another view that has it by now.
        if (fWindow->fFocus == this)
            fWindow->fFocus = nullptr;
        return;
    }
    BView* previous = fWindow->fFocus;
    if (previous == this)
        return;
    // The new focus is stored before the old view is told, so the old view's IsFocus() is already
    // false when it redraws, and its base call finds nothing to clear.
    fWindow->fFocus = this;
    if (previous != nullptr)
        previous->MakeFocus(false);
}

bool BView::IsFocus() const {
    return fWindow != nullptr && fWindow->fFocus == this;
}

// --- Redrawing and the mouse

void BView::Invalidate() {
    // The flag asks for the whole view, so the empty rectangle is not used as an area.
    if (BWindow* window = fWindow)
        window->RequestUpdate(this, BRect(), true);
}

void BView::Invalidate(BRect rect) {
    if (BWindow* window = fWindow; window != nullptr && rect.IsValid())
        window->RequestUpdate(this, rect, false);
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool checkQueue) {
    BPoint screen;
    uint32 held = 0;
    if (fWindow != nullptr) {
        fWindow->SampleMouse(checkQueue, &screen, &held);
    } else if (platform::DisplayServer* server = platform::DisplayServer::Get()) {
        platform::PointerState now = server->CurrentPointer();
        screen = platform::logical_point_of(now.screenPoint, 0, 0, server->Scale());
        held = now.buttons;
    }
    if (location != nullptr)
        *location = ConvertFromScreen(screen);
    if (buttons != nullptr)
        *buttons = held;
}
