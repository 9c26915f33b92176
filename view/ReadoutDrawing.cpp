// SPDX-License-Identifier: MIT
// The readout over the board view's top-left corner: shown or hidden by the I key, drawn by the
// drawings that already happen, after the cells.

#include "app/Moxcel.h"
#include "engine/BoardProtocol.h"
#include "engine/Pace.h"
#include "platform/interface/Font.h"
#include "platform/interface/InterfaceDefs.h"
#include "view/LView.h"

#include <cmath>

namespace {

// From the view's visible corner to the box, and from the box's border to the text.
constexpr float kInset = 4;
constexpr float kPaddingAcross = 4;
constexpr float kPaddingDown = 2;
constexpr rgb_color kBorderColor = {100, 100, 100, 255};

const BFont& readoutFont() {
    static const BFont font(BFont::Face::Plain, 12);
    return font;
}

} // namespace

ReadoutFacts LView::CurrentFacts() const {
    ReadoutFacts facts;
    facts.generation = viewGeneration;
    facts.population = viewWorld.size();
    if (theApp()->simulationRuns)
        facts.rate = handOffRate.PerSecond();
    facts.fullSpeed = fullSpeed.load();
    facts.scale = fScale;
    return facts;
}

BRect LView::ReadoutBox(const std::string& text) const {
    if (text.empty())
        return BRect();
    font_height height{};
    readoutFont().GetHeight(&height);
    const float width = std::ceil(readoutFont().StringWidth(text.c_str()));
    const float lines = std::ceil(height.ascent + height.descent);
    const BPoint corner = Bounds().LeftTop() + BPoint(kInset, kInset);
    return BRect(corner.x, corner.y, corner.x + width + 2 * kPaddingAcross + 1,
                 corner.y + lines + 2 * kPaddingDown + 1);
}

void LView::ShowReadout(bool shown) {
    if (shown == fReadoutShown)
        return;
    fReadoutShown = shown;
    if (Window() == nullptr)
        return;
    if (!shown) {
        // The cells under the box come back; the box's text is drawn no more.
        Invalidate(ReadoutBox(fReadoutText));
        fReadoutText.clear();
        return;
    }
    if (!acquireUnlessQuitting(life_sem))
        return;
    const std::string text = readoutText(CurrentFacts());
    release_sem(life_sem);
    Invalidate(ReadoutBox(text));
}

void LView::RunStopped() {
    // The box as it shows now holds the shorter text without the rate, so its redraw paints
    // that text whole.
    if (fReadoutShown && Window() != nullptr)
        Invalidate(ReadoutBox(fReadoutText));
}

void LView::DrawReadout(BRect updateRect, const ReadoutFacts& facts) {
    const std::string fresh = readoutText(facts);
    const BRect freshBox = ReadoutBox(fresh);
    const BRect shownBox = ReadoutBox(fReadoutText);
    // The box shows one text whole: new numbers only where this drawing can paint the box as
    // it was and as it will be (a drawing during a drag paints anywhere, but not the
    // background), else the text it shows already.
    const bool covers = fDrawingDirectly
                            ? !shownBox.IsValid() || freshBox.Contains(shownBox)
                            : updateRect.Contains(freshBox) &&
                                  (!shownBox.IsValid() || updateRect.Contains(shownBox));
    if (!covers && !fDrawingDirectly && !updateRect.Intersects(shownBox))
        return;
    const std::string& text = covers ? fresh : fReadoutText;
    const BRect box = covers ? freshBox : shownBox;

    const rgb_color cells = HighColor();
    SetFont(&readoutFont());
    SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    FillRect(box);
    SetHighColor(kBorderColor);
    StrokeRect(box);
    font_height height{};
    readoutFont().GetHeight(&height);
    SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
    DrawString(text.c_str(),
               BPoint(box.left + 1 + kPaddingAcross, box.top + 1 + kPaddingDown + height.ascent));
    SetHighColor(cells);
    if (covers)
        fReadoutText = fresh;
}
