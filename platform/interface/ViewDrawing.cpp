// SPDX-License-Identifier: MIT
// BView's drawing: its colours, font and pen, and the drawing calls, which paint into the
// window's back buffer through the painter the window sets up for the view.

#include "platform/interface/Bitmap.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/ViewBitmap.h"
#include "platform/render/PixelMapping.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Bounds include both edges, hence the + 1: a bitmap from 0 to 15 is 16 pixels wide. The bytes are
// copied whole, so later changes to the source do not show. Each axis tiles on its own option bit.
ViewBitmap::ViewBitmap(const BBitmap& bitmap, uint32 options)
    : width(bitmap.Bounds().IntegerWidth() + 1), height(bitmap.Bounds().IntegerHeight() + 1),
      bytes(static_cast<const uint8*>(bitmap.Bits()),
            static_cast<const uint8*>(bitmap.Bits()) + bitmap.BitsLength()),
      tiling{(options & B_TILE_BITMAP_X) != 0, (options & B_TILE_BITMAP_Y) != 0} {}

} // namespace platform

namespace {

bool is_solid(const pattern& fill, uint8 row) {
    return std::all_of(std::begin(fill.data), std::end(fill.data),
                       [row](uint8 bits) { return bits == row; });
}

// C++ keeps the sign in a remainder, and view coordinates may be negative: -3 % 8 is -3, which
// becomes 5, the right cell column for a pattern that repeats without a seam.
int32 wrap8(int32 value) {
    return ((value % 8) + 8) % 8;
}

} // namespace

BWindow* BView::DrawingWindow() const {
    return fWindow != nullptr && fWindow->CanDraw() ? fWindow : nullptr;
}

bool BView::IsUpdatingAll() const {
    return fWindow != nullptr && fWindow->fUpdatingView == this && fWindow->fUpdatingAllOfView;
}

void BView::SetViewBitmap(const BBitmap* bitmap, uint32, uint32 options) {
    // A bitmap that cannot be used takes the present one away rather than leaving it in place.
    if (bitmap == nullptr || !bitmap->IsValid() || bitmap->ColorSpace() != B_RGBA32) {
        ClearViewBitmap();
        return;
    }
    fBitmap = std::make_unique<platform::ViewBitmap>(*bitmap, options);
    Invalidate();
}

void BView::ClearViewBitmap() {
    if (fBitmap == nullptr)
        return;
    fBitmap.reset();
    Invalidate();
}

// Copies only the parts named in the mask and asks for no redraw; text already on screen stays
// until the next update.
void BView::SetFont(const BFont* font, uint32 mask) {
    if (font == nullptr)
        return;
    if ((mask & B_FONT_FAMILY_AND_STYLE) != 0)
        fFont.SetFace(font->FontFace());
    if ((mask & B_FONT_SIZE) != 0)
        fFont.SetSize(font->Size());
}

void BView::FillRect(BRect rect, pattern fill) {
    BWindow* window = DrawingWindow();
    platform::Painter* painter = window != nullptr ? window->PainterFor(this) : nullptr;
    if (painter == nullptr || !rect.IsValid())
        return;
    // A pattern with all bits alike needs one fill instead of a walk over its pixels. The first
    // byte then tells which of the two colours it is.
    if (is_solid(fill, 0xff) || is_solid(fill, 0)) {
        painter->FillRect(rect, fill.data[0] == 0 ? fLowColor : fHighColor);
        window->MarkDrawn(rect);
        return;
    }
    // A mixed pattern, run by run; its 8 x 8 cells sit on the view's pixel grid.
    platform::IntRect clip =
        painter->Clip().Bounds().Offset(-painter->OriginX(), -painter->OriginY());
    // The clip is moved from buffer to view coordinates first, so the loop visits only pixels
    // inside the clip's bounds. With the origin at 40, a clip from 50 to 89 becomes 10 to 49.
    platform::IntRect area = platform::pixel_rect_of(rect).Intersect(clip);
    for (int32 y = area.top; y <= area.bottom; ++y) {
        uint8 bits = fill.data[wrap8(y)];
        int32 runStart = area.left;
        for (int32 x = area.left; x <= area.right; ++x) {
            // The highest bit is the leftmost pixel of a cell.
            bool high = (bits >> (7 - wrap8(x))) & 1;
            bool nextHigh = x < area.right && ((bits >> (7 - wrap8(x + 1))) & 1);
            // A run ends where the next pixel differs or at the right edge. For bits 0xf0 over x
            // from 0 to 7, the high colour fills 0 to 3 and the low colour 4 to 7.
            if (x == area.right || high != nextHigh) {
                painter->FillRect(BRect(float(runStart), float(y), float(x), float(y)),
                                  high ? fHighColor : fLowColor);
                runStart = x + 1;
            }
        }
    }
    window->MarkDrawn(rect);
}

void BView::StrokeRect(BRect rect, pattern stroke) {
    if (!rect.IsValid())
        return;
    // Each side starts where the last one ended, so corners are painted twice, which changes
    // nothing as colours are copied, not blended. The pen ends at the left-top.
    StrokeLine(rect.LeftTop(), rect.RightTop(), stroke);
    StrokeLine(rect.RightTop(), rect.RightBottom(), stroke);
    StrokeLine(rect.RightBottom(), rect.LeftBottom(), stroke);
    StrokeLine(rect.LeftBottom(), rect.LeftTop(), stroke);
}

void BView::StrokeLine(BPoint start, BPoint end, pattern stroke) {
    // The pen moves even when nothing can be drawn, so a chain of lines from the pen keeps its
    // shape.
    fPen = end;
    BWindow* window = DrawingWindow();
    platform::Painter* painter = window != nullptr ? window->PainterFor(this) : nullptr;
    if (painter == nullptr)
        return;
    // Lines are solid: B_SOLID_LOW draws in the low colour, every other pattern in the high.
    painter->StrokeLine(start, end, is_solid(stroke, 0) ? fLowColor : fHighColor);
    // A line may run up or leftwards, while a valid rectangle needs its smaller edges first.
    window->MarkDrawn(BRect(std::min(start.x, end.x), std::min(start.y, end.y),
                            std::max(start.x, end.x), std::max(start.y, end.y)));
}

void BView::StrokeLine(BPoint end, pattern stroke) {
    StrokeLine(fPen, end, stroke);
}

void BView::BeginLineArray(int32 count) {
    // An array still open is dropped with its lines, undrawn.
    fLineArray = std::make_unique<platform::LineArray>();
    // The count is only a hint for memory: a negative one reserves nothing, a huge one at most
    // 65536 entries, and more lines may still be added.
    fLineArray->lines.reserve(size_t(std::clamp(count, 0, 1 << 16)));
}

void BView::AddLine(BPoint start, BPoint end, rgb_color color) {
    if (fLineArray != nullptr)
        fLineArray->lines.push_back({start, end, color});
}

void BView::EndLineArray() {
    // Taken out first, so the array is closed even when nothing can be drawn. The pen stays where
    // it was.
    std::unique_ptr<platform::LineArray> array = std::move(fLineArray);
    BWindow* window = DrawingWindow();
    platform::Painter* painter = window != nullptr ? window->PainterFor(this) : nullptr;
    if (array == nullptr || painter == nullptr)
        return;
    for (const platform::LineArray::Line& line : array->lines) {
        painter->StrokeLine(line.start, line.end, line.color);
        window->MarkDrawn(
            BRect(std::min(line.start.x, line.end.x), std::min(line.start.y, line.end.y),
                  std::max(line.start.x, line.end.x), std::max(line.start.y, line.end.y)));
    }
}

void BView::DrawString(const char* string, BPoint where) {
    if (string == nullptr)
        return;
    float width = StringWidth(string);
    // Set before the painter is looked up, so text that cannot be drawn still advances the pen.
    fPen = where + BPoint(width, 0);
    BWindow* window = DrawingWindow();
    platform::Painter* painter = window != nullptr ? window->PainterFor(this) : nullptr;
    platform::Font* font = fFont.Renderer();
    if (painter == nullptr || font == nullptr)
        return;
    painter->DrawString(string, where, fHighColor, *font, fFont.Size());
    font_height height;
    GetFontHeight(&height);
    // Glyphs may reach a little beyond their advances and the font's ascent and descent.
    float slack = 2 + fFont.Size() / 4;
    // At size 12 the slack is 5, so text 60 wide starting at x = 10 marks 5 to 75.
    window->MarkDrawn(BRect(where.x - slack, where.y - height.ascent - slack,
                            where.x + width + slack, where.y + height.descent + slack));
}

void BView::DrawString(const char* string) {
    DrawString(string, fPen);
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where) {
    BWindow* window = DrawingWindow();
    platform::Painter* painter = window != nullptr ? window->PainterFor(this) : nullptr;
    if (painter == nullptr || bitmap == nullptr || !bitmap->IsValid() ||
        bitmap->ColorSpace() != B_RGBA32)
        return;
    BRect bounds = bitmap->Bounds();
    // The row length is passed apart from the width, since a row may take more bytes than its
    // pixels need.
    painter->DrawBitmap({bounds.IntegerWidth() + 1, bounds.IntegerHeight() + 1,
                         bitmap->BytesPerRow(), static_cast<const uint8*>(bitmap->Bits())},
                        where);
    window->MarkDrawn(bounds.OffsetToCopy(where));
}
