// SPDX-License-Identifier: MIT
// BWindow's geometry: its frame, title and place on the screen, and what a change of size
// does to its views.

#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/WindowSink.h"
#include "platform/interface/private/WindowSurface.h"
#include "platform/render/PixelMapping.h"

using platform::DisplayServer;
using platform::IntRect;

BRect BWindow::Bounds() const {
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BWindow::SetTitle(const char* title) {
    fTitle = title != nullptr ? title : "";
    if (fNativeWindow > 0)
        DisplayServer::Get()->SetTitle(fNativeWindow, fTitle);
}

void BWindow::MoveTo(BPoint where) {
    ApplyFrame(fFrame.OffsetToCopy(where), false);
}

void BWindow::MoveBy(float dx, float dy) {
    ApplyFrame(fFrame.OffsetByCopy(dx, dy), false);
}

void BWindow::ResizeTo(float width, float height) {
    ApplyFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height), false);
}

void BWindow::ResizeBy(float dw, float dh) {
    ResizeTo(fFrame.Width() + dw, fFrame.Height() + dh);
}

// From the content's left-top pixel, so that a frame with half-way edges still puts window
// coordinate (0, 0) on the content's first pixel.
BPoint BWindow::ConvertToScreen(BPoint windowPoint) const {
    return windowPoint + BPoint(float(pixel_of(fFrame.left)), float(pixel_of(fFrame.top)));
}

BPoint BWindow::ConvertFromScreen(BPoint screenPoint) const {
    return screenPoint - BPoint(float(pixel_of(fFrame.left)), float(pixel_of(fFrame.top)));
}

void BWindow::Activate(bool active) {
    if (active && fNativeWindow > 0)
        DisplayServer::Get()->Raise(fNativeWindow);
}

void BWindow::NativeFrameChanged(const BRect& native) {
    float border = float(BorderWidth());
    ApplyFrame(native.InsetByCopy(border, border), true);
}

// The views follow a change of size by their resizing modes, and everything is redrawn.
void BWindow::ApplyFrame(BRect frame, bool fromOutside) {
    if (!frame.IsValid())
        return;
    BRect old = fFrame;
    fFrame = frame;
    // A frame from outside is in the sink already, in device pixels as the desktop left it.
    if (!fromOutside) {
        if (fNativeWindow > 0)
            DisplayServer::Get()->SetFrame(fNativeWindow, NativeFrame());
        fSink->SetNativeFrame(NativeFrame());
    }
    if (frame.Width() != old.Width() || frame.Height() != old.Height()) {
        if (!fHidden) {
            IntRect content = platform::pixel_rect_of(fFrame);
            fSurface->Resize(content.Width(), content.Height());
        }
        GeometryChanged();
        InvalidateAll();
        fTopView->ResizeTo(fFrame.Width(), fFrame.Height());
        FrameResized(fFrame.Width(), fFrame.Height());
    }
    if (frame.LeftTop() != old.LeftTop())
        FrameMoved(fFrame.LeftTop());
}
