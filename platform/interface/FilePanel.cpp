// SPDX-License-Identifier: MIT
#include "platform/interface/FilePanel.h"

#include "platform/interface/Screen.h"
#include "platform/interface/private/FilePanelWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::string home_folder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? home : "/";
}

} // namespace

BFilePanel::BFilePanel(file_panel_mode mode, const BMessenger* target, const char* folder,
                       BMessage* message)
    : fMode(mode), fMessage(message),
      fFolder(folder != nullptr && *folder != '\0' ? folder : home_folder()) {
    if (target != nullptr)
        fTarget = *target;
}

BFilePanel::~BFilePanel() {
    Hide();
}

void BFilePanel::Show() {
    if (IsShowing()) {
        fWindow.SendMessage(platform::FilePanelWindow::kActivate);
        return;
    }
    platform::FilePanelSettings settings;
    settings.mode = fMode;
    settings.target = fTarget;
    if (fMessage)
        settings.message = std::make_unique<BMessage>(*fMessage);
    settings.folder = fFolder;
    settings.saveText = fSaveText;
    settings.extensions = fExtensions;
    settings.title = fTitle;
    auto* window = new platform::FilePanelWindow(std::move(settings));
    const BRect screen = BScreen().Frame();
    const BRect area = fPlacedNear ? fNear : screen;
    const BRect own = window->Frame();
    float left = std::floor(area.left + (area.Width() - own.Width()) / 2);
    float top = fPlacedNear ? std::floor(area.top + area.Height() / 4)
                            : std::floor(area.top + (area.Height() - own.Height()) / 2);
    if (screen.IsValid()) {
        left = std::clamp(left, screen.left, std::max(screen.left, screen.right - own.Width()));
        top = std::clamp(top, screen.top, std::max(screen.top, screen.bottom - own.Height()));
    }
    window->MoveTo(left, top);
    fWindow = BMessenger(window);
    window->Show();
}

void BFilePanel::Hide() {
    fWindow.SendMessage(platform::FilePanelWindow::kHide);
    fWindow = BMessenger();
}

bool BFilePanel::IsShowing() const {
    return fWindow.IsValid();
}

void BFilePanel::SetTarget(const BMessenger& target) {
    fTarget = target;
}

void BFilePanel::SetMessage(BMessage* message) {
    fMessage.reset(message);
}

void BFilePanel::SetPanelDirectory(const char* folder) {
    fFolder = folder != nullptr && *folder != '\0' ? folder : home_folder();
}

void BFilePanel::SetSaveText(const char* name) {
    fSaveText = name != nullptr ? name : "";
}

void BFilePanel::SetExtensions(std::vector<std::string> extensions) {
    fExtensions = std::move(extensions);
}

void BFilePanel::SetTitle(const char* title) {
    fTitle = title != nullptr ? title : "";
}

void BFilePanel::PlaceNear(BRect frame) {
    fNear = frame;
    fPlacedNear = true;
}
