// SPDX-License-Identifier: MIT
#include "about/AboutWindow.h"

#include "app/Moxcel.h"
#include "app/Settings.h"
#include "platform/interface/Button.h"
#include "platform/interface/Screen.h"
#include "platform/translation/TranslationUtils.h"

namespace {

constexpr uint32 kFollowTopLeft = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kCloseCode = '1';

} // namespace

AboutWindow::AboutWindow(BRect frame)
    : BWindow(frame, "About Moxcel", B_MODAL_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_WILL_ACCEPT_FIRST_CLICK, B_CURRENT_WORKSPACE),
      aboutView(new BView(BRect(0, 0, 611, 296), "AboutView", kFollowTopLeft, B_WILL_DRAW)),
      thanksButton(new BButton(BRect(395, 265, 560, 285), "AboutButton", "Thanks for using Moxcel",
                               new BMessage(kCloseCode), kFollowTopLeft,
                               B_WILL_DRAW | B_NAVIGABLE)),
      aboutBitmap(BTranslationUtils::GetBitmap("about_bmap")) {
    aboutView->SetViewColor(170, 170, 170, 0);
    AddChild(aboutView);
    // Without the picture the view shows its plain grey.
    if (aboutBitmap != nullptr)
        aboutView->SetViewBitmap(aboutBitmap.get(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
    aboutView->AddChild(thanksButton);
    // Escape and Enter send the button's message, so this window's own handler closes it.
    for (uint32 key : {uint32(B_ESCAPE), uint32(B_ENTER)})
        AddShortcut(key, 0, new BMessage(*thanksButton->Message()));
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::MessageReceived(BMessage* message) {
    if (message->what == kCloseCode)
        Quit();
}

void quindleApp::AboutRequested() {
    BRect frame;
    {
        // The lock covers only the shared ScreenResolution; the window is built and shown after it
        // is released.
        std::lock_guard lock(screenResolutionLock);
        ScreenResolution = BScreen(B_MAIN_SCREEN_ID).Frame();
        const float right = ScreenResolution.right;
        const float bottom = ScreenResolution.bottom;
        // With right 1919 and bottom 1079 this gives (654.5, 391.5, 1219.5, 685.5): 565 by 294, as
        // on any screen.
        frame =
            BRect(right * 0.5f - 305, bottom * 0.5f - 148, right * 0.5f + 260, bottom * 0.5f + 146);
    }
    (new AboutWindow(frame))->Show();
}
