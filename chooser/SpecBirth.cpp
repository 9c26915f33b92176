// SPDX-License-Identifier: MIT
#include "app/Moxcel.h"
#include "app/Settings.h"
#include "chooser/PatternWindow.h"
#include "platform/interface/Screen.h"

void quindleApp::SpecBirth() {
    BRect frame;
    {
        std::lock_guard lock(screenResolutionLock);
        ScreenResolution = BScreen(B_MAIN_SCREEN_ID).Frame();
        const float centreX = ScreenResolution.right * 0.5f;
        const float centreY = ScreenResolution.bottom * 0.5f;
        frame = BRect(centreX - 150, centreY - 200, centreX + 150, centreY + 200);
    }
    (new PatternWindow(frame))->Show();
}
