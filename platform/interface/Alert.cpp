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
constexpr float kButtonGap = 10;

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
        // Each string is drawn at its baseline: with an ascent of 12 and a line height of 17, the
        // third line sits at 12 + 2 * 17 = 46.
        for (size_t i = 0; i < fLines.size(); ++i)
            DrawString(fLines[i].c_str(), BPoint(0, fAscent + float(i) * fLineHeight));
    }

private:
    std::vector<std::string> fLines;
    float fLineHeight;
    float fAscent;
};

// Rounds up to whole pixels: an ascent of 11.2, a descent of 2.9 and a leading of 0.4 add up to
// 14.5, which gives 15 + 2 = 17.
float line_height(const font_height& height) {
    // Two pixels between lines, so that descenders and capitals do not meet.
    return std::ceil(height.ascent + height.descent + height.leading) + 2;
}

} // namespace

BAlert::BAlert(const char* title, const char* text, const char* buttonLabel)
    : BWindow(BRect(0, 0, kMinimumWidth - 1, 99), title, B_MODAL_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_WILL_ACCEPT_FIRST_CLICK),
      fText(text != nullptr ? text : "") {
    BMessage* pressed = new BMessage(kButtonPressed);
    pressed->AddInt32("which", 0);
    fButtons.push_back(new BButton(BRect(0, 0, 79, 23), "button",
                                   buttonLabel != nullptr ? buttonLabel : "OK", pressed));
    Layout();
    AddButtonShortcuts();
}

BAlert::BAlert(const char* title, const char* text, const char* button0Label,
               const char* button1Label)
    : BWindow(BRect(0, 0, kMinimumWidth - 1, 99), title, B_MODAL_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_WILL_ACCEPT_FIRST_CLICK),
      fText(text != nullptr ? text : "") {
    const char* labels[] = {button0Label, button1Label};
    for (int32 i = 0; i < 2; ++i) {
        BMessage* pressed = new BMessage(kButtonPressed);
        pressed->AddInt32("which", i);
        fButtons.push_back(new BButton(BRect(0, 0, 79, 23), i == 0 ? "button" : "button1",
                                       labels[i] != nullptr ? labels[i] : "OK", pressed));
    }
    Layout();
    AddButtonShortcuts();
}

// Escape gives up with the first button, Enter takes the last, which has the focus; with one
// button both are that button.
void BAlert::AddButtonShortcuts() {
    AddShortcut(B_ESCAPE, 0, new BMessage(*fButtons.front()->Message()));
    AddShortcut(B_ENTER, 0, new BMessage(*fButtons.back()->Message()));
    fButtons.back()->MakeFocus(true);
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
    for (BButton* button : fButtons) {
        float width = 0;
        button->GetPreferredSize(&width, &buttonHeight);
        buttonWidth = std::max({buttonWidth, width, 80.0f});
    }
    const float buttonsWidth =
        buttonWidth * float(fButtons.size()) + kButtonGap * float(fButtons.size() - 1);
    const float width =
        std::max({kMinimumWidth, textWidth + 2 * kMargin, buttonsWidth + 2 * kMargin});
    const float windowHeight = kMargin + textHeight + kMargin + buttonHeight + kMargin * 0.75f;
    ResizeTo(width - 1, std::ceil(windowHeight) - 1);
    AddChild(
        new AlertMessageView(BRect(kMargin, kMargin, kMargin + textWidth, kMargin + textHeight - 1),
                             std::move(lines), lineHeight, std::ceil(height.ascent)));
    const BRect bounds = Bounds();
    float right = bounds.right - kMargin;
    for (auto it = fButtons.rbegin(); it != fButtons.rend(); ++it) {
        (*it)->ResizeTo(buttonWidth - 1, buttonHeight - 1);
        (*it)->MoveTo(right - buttonWidth + 1, bounds.bottom - kMargin * 0.75f - buttonHeight + 1);
        right -= buttonWidth + kButtonGap;
    }
    for (BButton* button : fButtons)
        AddChild(button);
}

void BAlert::PlaceNear(BRect frame) {
    fNear = frame;
    fPlacedNear = true;
}

status_t BAlert::Go(BInvoker* invoker) {
    // Stored before Show(), because the window's own thread reads it from then on.
    fInvoker.reset(invoker);
    const BRect screen = BScreen().Frame();
    const BRect area = fPlacedNear ? fNear : screen;
    const BRect own = Frame();
    // For an area of width 799 and an alert of width 239, the left edge lies (799 - 239) / 2 = 280
    // into the area.
    float left = std::floor(area.left + (area.Width() - own.Width()) / 2);
    float top = fPlacedNear ? std::floor(area.top + area.Height() / 4)
                            : std::floor(area.top + (area.Height() - own.Height()) / 2);
    if (screen.IsValid()) {
        // The platform's border around the content stays on the screen too.
        const float border = float(BorderWidth());
        const float lowestLeft = screen.left + border, lowestTop = screen.top + border;
        // std::clamp needs an upper bound no lower than the lower one. The inner max ensures that
        // when the alert is wider than the screen, and the alert then starts at the left edge.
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
    return index >= 0 && index < int32(fButtons.size()) ? fButtons[size_t(index)] : nullptr;
}

void BAlert::MessageReceived(BMessage* message) {
    if (message->what != kButtonPressed) {
        BWindow::MessageReceived(message);
        return;
    }
    if (fInvoker != nullptr && fInvoker->Message() != nullptr) {
        BMessage closed(*fInvoker->Message());
        closed.AddInt32("which", message->GetInt32("which", 0));
        fInvoker->Invoke(&closed);
    }
    Quit();
}
