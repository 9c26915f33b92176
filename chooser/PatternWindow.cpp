// SPDX-License-Identifier: MIT
#include "chooser/PatternWindow.h"

#include "app/Moxcel.h"
#include "patterns/Catalogue.h"
#include "platform/interface/Button.h"
#include "platform/interface/StringView.h"
#include "platform/translation/TranslationUtils.h"

#include <string>

namespace {

constexpr uint32 kFollowTopLeft = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kWindowFlags = B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK | B_NOT_ZOOMABLE;
// The button of row k sends this code plus k, so '0' cancels and '3' chooses pattern 3. The ten
// codes from '0' to '9' must keep these meanings in this window.
constexpr uint32 kCancelCode = '0';
constexpr float kRowHeight = 40;

constexpr rgb_color kBackground = {216, 216, 216, 0};
constexpr rgb_color kOddRow = {206, 206, 206, 0};
constexpr rgb_color kEvenRow = {226, 226, 226, 0};

// Pattern `number` of the chooser, through the application's method of that number.
void placePattern(quindleApp* app, uint32 number) {
    switch (number) {
    case 1:
        app->Pat1();
        break;
    case 2:
        app->Pat2();
        break;
    case 3:
        app->Pat3();
        break;
    case 4:
        app->Pat4();
        break;
    case 5:
        app->Pat5();
        break;
    case 6:
        app->Pat6();
        break;
    case 7:
        app->Pat7();
        break;
    case 8:
        app->Pat8();
        break;
    case 9:
        app->Pat9();
        break;
    }
}

std::string numbered(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

} // namespace

PatternWindow::PatternWindow(BRect frame)
    : BWindow(frame, "Moxcel Pattern Select", B_MODAL_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              kWindowFlags, B_CURRENT_WORKSPACE),
      icon1(BTranslationUtils::GetBitmap("icon1_bmap")),
      icon2(BTranslationUtils::GetBitmap("icon2_bmap")) {
    // CreateViews must come first: the other steps, and the shortcut below, use the pointers it
    // stores.
    CreateViews();
    SetColorsAndFonts();
    AttachViews();
    SetIcons();
    // Escape sends what "Cancel" sends, so this window's own handler closes it.
    AddShortcut(B_ESCAPE, 0, new BMessage(*buttons[0]->Message()));
}

PatternWindow::~PatternWindow() = default;

void PatternWindow::CreateViews() {
    patternView = new BView(BRect(0, 0, 300, 400), "PatternView", kFollowTopLeft, B_WILL_DRAW);
    for (int k = 0; k <= 9; ++k) {
        // Row 0 spans 0 to 40 and row 9 spans 360 to 400, which is the bottom of patternView.
        // Changing the row height or count means changing that height too.
        const float top = kRowHeight * float(k);
        rowViews[k] = new BView(BRect(0, top, 300, top + kRowHeight),
                                numbered("Pat", k, "View").c_str(), kFollowTopLeft, B_WILL_DRAW);
    }
    for (int k = 1; k <= 9; ++k) {
        // Row 0 has no icon and no label, so those arrays hold nine entries and pattern k sits at
        // index k - 1, as it does in specialPatterns().
        iconViews[k - 1] = new BView(BRect(10, 4, 42, 36), numbered("Icon", k, "View").c_str(),
                                     kFollowTopLeft, B_WILL_DRAW);
    }
    for (int k = 1; k <= 9; ++k) {
        labels[k - 1] =
            new BStringView(BRect(60, 3, 230, 33), numbered("Pat", k, "String").c_str(),
                            specialPatterns()[k - 1].label, kFollowTopLeft, B_WILL_DRAW);
    }
    for (int k = 0; k <= 9; ++k) {
        buttons[k] = new BButton(BRect(235, 4, 295, 34), numbered("Pat", k, "Button").c_str(),
                                 k == 0 ? "Cancel" : "Choose", new BMessage(kCancelCode + k),
                                 kFollowTopLeft, B_WILL_DRAW | B_NAVIGABLE);
    }
}

void PatternWindow::SetColorsAndFonts() {
    patternView->SetViewColor(kBackground);
    rowViews[0]->SetViewColor(kEvenRow);
    for (int k = 1; k <= 9; ++k)
        rowViews[k]->SetViewColor(k % 2 == 1 ? kOddRow : kEvenRow);
    for (BStringView* label : labels) {
        label->SetAlignment(B_ALIGN_LEFT);
        label->SetFontSize(18.0f);
    }
}

void PatternWindow::AttachViews() {
    AddChild(patternView);
    for (BView* row : rowViews)
        patternView->AddChild(row);
    for (int k = 1; k <= 9; ++k)
        rowViews[k]->AddChild(iconViews[k - 1]);
    for (int k = 0; k <= 9; ++k)
        rowViews[k]->AddChild(buttons[k]);
    for (int k = 1; k <= 9; ++k)
        rowViews[k]->AddChild(labels[k - 1]);
}

void PatternWindow::SetIcons() {
    for (int k = 1; k <= 9; ++k) {
        // Two bitmaps serve nine rows, icon1 the five odd ones and icon2 the four even ones. The
        // window keeps owning both.
        const BBitmap* icon = k % 2 == 1 ? icon1.get() : icon2.get();
        iconViews[k - 1]->SetViewBitmap(icon, B_FOLLOW_TOP | B_FOLLOW_LEFT, B_TILE_BITMAP);
    }
}

void PatternWindow::MessageReceived(BMessage* message) {
    if (message->what == kCancelCode) {
        Quit();
        return;
    }
    // Both ends are checked before the subtraction, so placePattern gets a number from 1 to 9.
    if (message->what > kCancelCode && message->what <= kCancelCode + 9) {
        placePattern(theApp(), message->what - kCancelCode);
        Quit();
    }
}
