// SPDX-License-Identifier: MIT
#include "platform/interface/Screen.h"

#include "platform/server/DisplayServer.h"

BScreen::BScreen(screen_id id)
    : fValid(id == B_MAIN_SCREEN_ID && platform::DisplayServer::Get() != nullptr) {}

BRect BScreen::Frame() const {
    if (!fValid)
        return BRect();
    platform::IntRect frame = platform::DisplayServer::Get()->ScreenFrame();
    return BRect(float(frame.left), float(frame.top), float(frame.right), float(frame.bottom));
}
