// SPDX-License-Identifier: MIT
// BWindow's drawing: invalidation, the update pass over the views, the painter each view draws
// through, and handing the changed pixels to the display server.

#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/UpdateRequests.h"
#include "platform/interface/private/ViewBitmap.h"
#include "platform/interface/private/WindowSink.h"
#include "platform/interface/private/WindowSurface.h"
#include "platform/render/PixelMapping.h"

using platform::IntRect;
using platform::Region;

// The rectangle is kept in the view's own coordinates and converted only when drawn. A null view
// stands for the top view. The update message is posted only when Add() returns true, so not every
// request posts one.
void BWindow::RequestUpdate(const BView* view, const BRect& rect, bool wholeView) {
    if (fUpdates->Add({view, rect, wholeView}))
        PostMessage(platform::B_WINDOW_UPDATE);
}

// The top view's bounds are read when the update is drawn, so ApplyFrame() may call this before it
// resizes the top view.
void BWindow::InvalidateAll() {
    RequestUpdate(nullptr, BRect(), true);
}

// Without the lock this does nothing, and the requests wait for the update message.
void BWindow::UpdateIfNeeded() {
    if (IsLocked())
        DrawPendingUpdate();
}

bool BWindow::CanDraw() const {
    return !fClosing && fSurface->Pixels().Width() > 0;
}

void BWindow::DrawPendingUpdate() {
    // Taken before the checks below, so requests that arrive while the window is hidden or cannot
    // draw are dropped, not kept.
    std::vector<platform::UpdateRequest> requests = fUpdates->Take();
    if (requests.empty() || fHidden || !CanDraw())
        return;
    Region area;
    for (const platform::UpdateRequest& request : requests) {
        const BView* view = request.view != nullptr ? request.view : fTopView.get();
        if (view->fWindow != this)
            continue;
        BRect rect = request.wholeView ? view->Bounds() : request.rect;
        area.Include(
            platform::pixel_rect_of(view->ConvertToWindow(rect)).Intersect(VisibleRect(view)));
    }
    if (area.IsEmpty())
        return;
    fBusySinceRoundTrip = true;
    DrawTree(fTopView.get(), area);
    fUpdatingView = nullptr;
    fPainterView = nullptr;
    int32 border = fSurface->Border();
    // The area is in content pixels, the surface includes the border: with a border of 2, content
    // pixel 10 is surface pixel 12. The bounding box is marked, gaps between separate rectangles
    // included.
    MarkDrawn(area.Bounds().Offset(border, border));
    PresentDrawn();
}

// Parents before children, each clipped to what of it is visible within the area.
void BWindow::DrawTree(BView* view, const Region& area) {
    Region clip = area;
    clip.IntersectWith(VisibleRect(view));
    if (clip.IsEmpty())
        return;
    fUpdatingView = view;
    fUpdatingAllOfView = clip == Region(VisibleRect(view));
    *fUpdateClip = clip;
    fPainterView = nullptr;
    PaintViewBackground(view);
    IntRect bounds = clip.Bounds();
    view->Draw(view->ConvertFromWindow(
        BRect(float(bounds.left), float(bounds.top), float(bounds.right), float(bounds.bottom))));
    fUpdatingView = nullptr;
    // By index: a Draw() may change the tree.
    for (size_t i = 0; i < view->fChildren.size(); ++i)
        DrawTree(view->fChildren[i], area);
}

void BWindow::PaintViewBackground(BView* view) {
    platform::Painter* painter = PainterFor(view);
    if (painter == nullptr)
        return;
    if (view->fViewColor != B_TRANSPARENT_COLOR)
        painter->FillClip(view->fViewColor);
    if (view->fBitmap != nullptr)
        painter->DrawBitmap(view->fBitmap->Pixels(), view->Bounds().LeftTop(),
                            view->fBitmap->tiling);
}

// The view's pixels that its ancestors and the window leave visible, in content pixels.
IntRect BWindow::VisibleRect(const BView* view) const {
    BRect rect = view->Bounds();
    for (const BView* child = view; !child->fIsTopView; child = child->fParent) {
        if (child->fParent == nullptr)
            return {};
        // A child with bounds 0 to 99, placed at x = 50 in a parent just as wide, becomes 50 to
        // 149 and is cut to 50 to 99.
        rect = child->ConvertToParent(rect) & child->fParent->Bounds();
        if (!rect.IsValid())
            return {};
    }
    IntRect content = fSurface->Content().Offset(-fSurface->Border(), -fSurface->Border());
    return platform::pixel_rect_of(rect).Intersect(content);
}

platform::Painter* BWindow::PainterFor(const BView* view) {
    bool inUpdate = view == fUpdatingView;
    // Origin and clip are reused until the view, the kind of drawing or the geometry changes.
    if (view != fPainterView || inUpdate != fPainterInUpdate ||
        fPainterGeneration != fGeometryGeneration) {
        BPoint origin = view->WindowOrigin();
        int32 border = fSurface->Border();
        fPainter->SetOrigin(pixel_of(origin.x) + border, pixel_of(origin.y) + border);
        Region clip = inUpdate ? *fUpdateClip : Region(VisibleRect(view));
        clip.OffsetBy(border, border);
        fPainter->SetClip(clip);
        fPainterView = view;
        fPainterInUpdate = inUpdate;
        fPainterGeneration = fGeometryGeneration;
    }
    // Null means that no pixel of the view can be drawn, so callers must check.
    return fPainter->Clip().IsEmpty() ? nullptr : fPainter.get();
}

// Relies on the painter's current origin and clip, so PainterFor() must have been called for the
// same view first.
void BWindow::MarkDrawn(const BRect& viewRect) {
    IntRect area =
        platform::pixel_rect_of(viewRect).Offset(fPainter->OriginX(), fPainter->OriginY());
    MarkDrawn(area.Intersect(fPainter->Clip().Bounds()));
}

void BWindow::MarkDrawn(const IntRect& surfaceArea) {
    fSurface->MarkDirty(surfaceArea);
}

void BWindow::PresentDrawn() {
    platform::DisplayServer* server = platform::DisplayServer::Get();
    if (server == nullptr || fNativeWindow <= 0 || fClosing || !fSurface->IsDirty())
        return;
    fSurface->Present(*server, fNativeWindow);
}

void BWindow::WillUnlock() {
    TellWhetherFocusEditsText();
    PresentDrawn();
}

// Clears the window's raw pointers to the view, so that none outlives it.
void BWindow::ViewDetached(BView* view) {
    fUpdates->Forget(view);
    if (fFocus == view)
        fFocus = nullptr;
    // Until the next press, moves then go to the view under the pointer, and the release calls no
    // MouseUp().
    if (fPressView == view)
        fPressView = nullptr;
    if (fHoverView == view)
        fHoverView = nullptr;
    if (fPainterView == view)
        fPainterView = nullptr;
    if (fUpdatingView == view)
        fUpdatingView = nullptr;
    RemoveHandler(view);
}
