// SPDX-License-Identifier: MIT
#include "platform/interface/Alert.h"

#include "platform/interface/Button.h"
#include "platform/interface/Invoker.h"
#include "platform/interface/Screen.h"
#include "platform/interface/private/TextWrapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32 kButtonPressed = 'MALB';
constexpr float kMargin = 16;
constexpr float kMinimumWidth = 240;

// The message, a line at a time, in the panel's text colour.
class AlertMessageView : public BView {
public:
    AlertMessageView(BRect frame, std::vector<std::string> lines, float lineHeight, float ascent)
        : BView(frame, "message", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
          fLines(std::move(lines)), fLineHeight(lineHeight), fAscent(ascent) {
        SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
    }

    void Draw(BRect) override {
        for (size_t i = 0; i < fLines.size(); ++i)
            DrawString(fLines[i].c_str(), BPoint(0, fAscent + float(i) * fLineHeight));
    }

private:
    std::vector<std::string> fLines;
    float fLineHeight;
    float fAscent;
};

float line_height(const font_height& height) {
    // Two pixels between lines, so that descenders and capitals do not meet.
    return std::ceil(height.ascent + height.descent + height.leading) + 2;
}

} // namespace

BAlert::BAlert(const char* title, const char* text, const char* buttonLabel)
    : BWindow(BRect(0, 0, kMinimumWidth - 1, 99), title, B_MODAL_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_WILL_ACCEPT_FIRST_CLICK),
      fText(text != nullptr ? text : ""),
      fButton(new BButton(BRect(0, 0, 79, 23), "button",
                          buttonLabel != nullptr ? buttonLabel : "OK",
                          new BMessage(kButtonPressed))) {
    Layout();
    // Enter and Escape send the button's message, so the alert closes as if it were pressed.
    for (uint32 key : {uint32(B_ESCAPE), uint32(B_ENTER)})
        AddShortcut(key, 0, new BMessage(kButtonPressed));
    fButton->MakeFocus(true);
}

BAlert::~BAlert() = default;

void BAlert::Layout() {
    font_height height;
    be_plain_font->GetHeight(&height);
    const float lineHeight = line_height(height);
    std::vector<std::string> lines = platform::wrap_text(*be_plain_font, fText, B_ALERT_TEXT_WIDTH);
    float textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, std::ceil(be_plain_font->StringWidth(line.c_str())));
    const float textHeight = lineHeight * float(lines.size());

    float buttonWidth = 0, buttonHeight = 0;
    fButton->GetPreferredSize(&buttonWidth, &buttonHeight);
    buttonWidth = std::max(buttonWidth, 80.0f);
    const float width =
        std::max({kMinimumWidth, textWidth + 2 * kMargin, buttonWidth + 2 * kMargin});
    const float windowHeight = kMargin + textHeight + kMargin + buttonHeight + kMargin * 0.75f;
    ResizeTo(width - 1, std::ceil(windowHeight) - 1);

    AddChild(
        new AlertMessageView(BRect(kMargin, kMargin, kMargin + textWidth, kMargin + textHeight - 1),
                             std::move(lines), lineHeight, std::ceil(height.ascent)));
    const BRect bounds = Bounds();
    fButton->ResizeTo(buttonWidth - 1, buttonHeight - 1);
    fButton->MoveTo(bounds.right - kMargin - buttonWidth + 1,
                    bounds.bottom - kMargin * 0.75f - buttonHeight + 1);
    AddChild(fButton);
}

void BAlert::PlaceNear(BRect frame) {
    fNear = frame;
    fPlacedNear = true;
}

status_t BAlert::Go(BInvoker* invoker) {
    fInvoker.reset(invoker);
    const BRect screen = BScreen().Frame();
    const BRect area = fPlacedNear ? fNear : screen;
    const BRect own = Frame();
    float left = std::floor(area.left + (area.Width() - own.Width()) / 2);
    float top = fPlacedNear ? std::floor(area.top + area.Height() / 4)
                            : std::floor(area.top + (area.Height() - own.Height()) / 2);
    if (screen.IsValid()) {
        // The platform's border around the content stays on the screen too.
        const float border = float(BorderWidth());
        const float lowestLeft = screen.left + border, lowestTop = screen.top + border;
        left =
            std::clamp(left, lowestLeft, std::max(lowestLeft, screen.right - border - own.Width()));
        top =
            std::clamp(top, lowestTop, std::max(lowestTop, screen.bottom - border - own.Height()));
    }
    MoveTo(left, top);
    Show();
    return B_OK;
}

BButton* BAlert::ButtonAt(int32 index) const {
    return index == 0 ? fButton : nullptr;
}

void BAlert::MessageReceived(BMessage* message) {
    if (message->what != kButtonPressed) {
        BWindow::MessageReceived(message);
        return;
    }
    if (fInvoker != nullptr && fInvoker->Message() != nullptr) {
        BMessage closed(*fInvoker->Message());
        closed.AddInt32("which", 0);
        fInvoker->Invoke(&closed);
    }
    Quit();
}
