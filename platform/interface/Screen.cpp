// SPDX-License-Identifier: MIT
#include "platform/interface/Screen.h"

#include "platform/render/DeviceScale.h"
#include "platform/server/DisplayServer.h"

BScreen::BScreen(screen_id id)
    : fValid(id == B_MAIN_SCREEN_ID && platform::DisplayServer::Get() != nullptr) {}

BRect BScreen::Frame() const {
    if (!fValid)
        return BRect();
    // In logical pixels: the device's divided by the scale.
    platform::DisplayServer* server = platform::DisplayServer::Get();
    platform::IntRect frame = platform::logical_rect_of(server->ScreenFrame(), server->Scale());
    return BRect(float(frame.left), float(frame.top), float(frame.right), float(frame.bottom));
}
