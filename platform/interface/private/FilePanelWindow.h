// SPDX-License-Identifier: MIT
#pragma once

// The window behind BFilePanel: its fields, its list and its buttons, the folder it shows and
// the reading of that folder. It answers its target once and then closes itself.
//
// Threads: built on any thread; from Show() on it belongs to its own thread like any window.
// The folder's entries come from a reading thread as messages (FolderReading.h); a newer
// folder cancels the older reading, whose late messages are recognised by their number and
// dropped.

#include "platform/interface/FilePanel.h"
#include "platform/interface/Window.h"

#include <memory>
#include <string>
#include <vector>

class BButton;
class BCheckBox;
class BTextControl;

namespace platform {

class FileList;
class FolderReading;

struct FilePanelSettings {
    file_panel_mode mode = B_OPEN_PANEL;
    BMessenger target;
    std::unique_ptr<BMessage> message;
    std::string folder;
    std::string saveText;
    std::vector<std::string> extensions;
    std::string title;
};

class FilePanelWindow : public BWindow {
public:
    explicit FilePanelWindow(FilePanelSettings settings);
    ~FilePanelWindow() override;

    // Closes the window without an answer.
    static constexpr uint32 kHide = 'fphd';
    // Brings the window to the front with the keyboard focus.
    static constexpr uint32 kActivate = 'fpac';

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

private:
    void Build();
    void GoTo(const std::string& folder);
    void TakeEntries(const BMessage& message);
    void FinishReading(const BMessage& message);
    // The marked entry or the name field, acted on: a folder is opened, a file chosen.
    void Choose();
    void Invoked(const std::string& name, bool isFolder);
    void Answer(const std::string& folder, const std::string& name);
    void Cancel();

    FilePanelSettings fSettings;
    std::string fFolder;
    // The folder just left for its parent, to be marked once it is listed.
    std::string fCameFrom;
    int32 fReadNumber = 0;
    std::unique_ptr<FolderReading> fReading;
    bool fAnswered = false;

    BTextControl* fFolderField = nullptr;
    FileList* fList = nullptr;
    BTextControl* fNameField = nullptr;
    BCheckBox* fShowAll = nullptr;
    BButton* fChooseButton = nullptr;
};

} // namespace platform
