// SPDX-License-Identifier: MIT
#include "platform/interface/private/FilePanelWindow.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ScrollView.h"
#include "platform/interface/TextControl.h"
#include "platform/interface/private/FileList.h"
#include "platform/interface/private/FolderReading.h"

#include <filesystem>

namespace platform {

namespace {

enum : uint32 {
    kGoToTyped = 'fpgo',
    kChoose = 'fpok',
    kCancel = 'fpcn',
    kShowAll = 'fpal',
};

constexpr float kWidth = 460;
constexpr float kMargin = 10;
constexpr float kFieldHeight = 22;
constexpr float kListTop = 42;
constexpr float kListBottom = 290;
constexpr float kButtonWidth = 80;
constexpr float kButtonHeight = 24;

std::string normal_folder(const std::string& folder) {
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal.empty() ? "/" : normal;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The background passes the list's moving keys on from the fields, so that Up and Down move
// in the list while the name field has the focus.
class PanelBackground : public BView {
public:
    PanelBackground(BRect frame, FileList* list)
        : BView(frame, "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fList(list) {
        SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    }

    void KeyDown(const char* bytes, int32 numBytes) override {
        if (numBytes == 1 && (bytes[0] == B_UP_ARROW || bytes[0] == B_DOWN_ARROW ||
                              bytes[0] == B_PAGE_UP || bytes[0] == B_PAGE_DOWN)) {
            fList->KeyDown(bytes, numBytes);
            return;
        }
        BView::KeyDown(bytes, numBytes);
    }

private:
    FileList* fList;
};

} // namespace

FilePanelWindow::FilePanelWindow(FilePanelSettings settings)
    : BWindow(BRect(0, 0, kWidth - 1, 100), "", B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE),
      fSettings(std::move(settings)) {
    SetTitle(!fSettings.title.empty()         ? fSettings.title.c_str()
             : fSettings.mode == B_SAVE_PANEL ? "Save"
                                              : "Open");
    Build();
    AddShortcut(B_ESCAPE, 0, new BMessage(kCancel));
    GoTo(fSettings.folder);
}

FilePanelWindow::~FilePanelWindow() = default;

void FilePanelWindow::Build() {
    const bool save = fSettings.mode == B_SAVE_PANEL;
    const float bottomRow = save ? kListBottom + 2 * kMargin + kFieldHeight : kListBottom + kMargin;
    ResizeTo(kWidth - 1, bottomRow + kButtonHeight + kMargin - 1);

    const float listRight = kWidth - kMargin - B_V_SCROLL_BAR_WIDTH - 2;
    fList = new FileList(BRect(kMargin + 1, kListTop + 1, listRight, kListBottom - 1));
    auto* background = new PanelBackground(Bounds(), fList);
    AddChild(background);

    fFolderField =
        new BTextControl(BRect(kMargin, kMargin, kWidth - kMargin, kMargin + kFieldHeight),
                         "folder", "Folder:", "", new BMessage(kGoToTyped));
    background->AddChild(fFolderField);
    fList->SetExtensions(fSettings.extensions);
    background->AddChild(new BScrollView("entries frame", fList, B_FOLLOW_ALL_SIDES, 0, false, true,
                                         B_PLAIN_BORDER));
    if (save) {
        const float top = kListBottom + kMargin;
        fNameField =
            new BTextControl(BRect(kMargin, top, kWidth - kMargin, top + kFieldHeight), "name",
                             "Name:", fSettings.saveText.c_str(), new BMessage(kChoose));
        fNameField->SetDivider(fFolderField->Divider());
        const size_t dot = fSettings.saveText.rfind('.');
        fNameField->Select(
            0, int32(dot == std::string::npos || dot == 0 ? fSettings.saveText.size() : dot));
        background->AddChild(fNameField);
    }
    if (!fSettings.extensions.empty()) {
        fShowAll = new BCheckBox(BRect(kMargin, bottomRow + 4, kMargin + 120, bottomRow + 20),
                                 "all", "All files", new BMessage(kShowAll));
        background->AddChild(fShowAll);
    }
    const float right = kWidth - kMargin;
    auto* cancel =
        new BButton(BRect(right - 2 * kButtonWidth - kMargin, bottomRow,
                          right - kButtonWidth - kMargin - 1, bottomRow + kButtonHeight - 1),
                    "cancel", "Cancel", new BMessage(kCancel));
    fChooseButton = new BButton(
        BRect(right - kButtonWidth + 1, bottomRow, right, bottomRow + kButtonHeight - 1), "choose",
        save ? "Save" : "Open", new BMessage(kChoose));
    background->AddChild(cancel);
    background->AddChild(fChooseButton);
    if (save)
        fNameField->MakeFocus(true);
    else
        fList->MakeFocus(true);
}

void FilePanelWindow::GoTo(const std::string& folder) {
    fFolder = normal_folder(folder);
    fFolderField->SetText(fFolder.c_str());
    if (fReading)
        fReading->Cancel();
    fList->Clear("");
    fReading = FolderReading::Start(fFolder, BMessenger(this), ++fReadNumber);
}

void FilePanelWindow::TakeEntries(const BMessage& message) {
    if (message.GetInt32("read", 0) != fReadNumber)
        return;
    std::vector<FileEntry> entries;
    std::string name;
    for (int32 i = 0; message.FindString("name", i, &name) == B_OK; ++i) {
        bool isFolder = false;
        message.FindBool("folder", i, &isFolder);
        entries.push_back({name, isFolder, {}});
    }
    fList->Add(entries);
    if (fCameFrom.empty())
        return;
    for (int32 i = 0; i < fList->CountShown(); ++i) {
        const FileEntry* entry = fList->ShownAt(i);
        if (entry->isFolder && entry->name == fCameFrom) {
            fList->Mark(i);
            fCameFrom.clear();
            return;
        }
    }
}

void FilePanelWindow::FinishReading(const BMessage& message) {
    if (message.GetInt32("read", 0) != fReadNumber)
        return;
    fReading.reset();
    fCameFrom.clear();
    const char* error = message.GetString("error", nullptr);
    if (error != nullptr)
        fList->SetMessage(std::string("Cannot read this folder: ") + error);
}

void FilePanelWindow::Choose() {
    if (fNameField != nullptr) {
        const std::string name = fNameField->Text();
        if (name.empty())
            return;
        // A name that is one of the folders listed opens it, as a double click would.
        for (int32 i = 0; i < fList->CountShown(); ++i) {
            const FileEntry* entry = fList->ShownAt(i);
            if (entry->isFolder && entry->name == name) {
                Invoked(name, true);
                return;
            }
        }
        if (name.front() == '/') {
            const std::filesystem::path path(name);
            Answer(normal_folder(path.parent_path().string()), path.filename().string());
        } else {
            Answer(fFolder, name);
        }
        return;
    }
    if (const FileEntry* entry = fList->ShownAt(fList->Marked()))
        Invoked(entry->name, entry->isFolder);
}

void FilePanelWindow::Invoked(const std::string& name, bool isFolder) {
    if (isFolder) {
        GoTo(joined(fFolder, name));
        return;
    }
    if (fNameField != nullptr)
        fNameField->SetText(name.c_str());
    Answer(fFolder, name);
}

void FilePanelWindow::Answer(const std::string& folder, const std::string& name) {
    const bool save = fSettings.mode == B_SAVE_PANEL;
    BMessage answer(save ? B_SAVE_REQUESTED : B_REFS_RECEIVED);
    if (fSettings.message)
        answer = *fSettings.message;
    answer.AddString("path", joined(folder, name));
    if (save) {
        answer.AddString("directory", folder);
        answer.AddString("name", name);
    }
    fAnswered = true;
    (fSettings.target.IsValid() ? fSettings.target : be_app_messenger).SendMessage(answer);
    Quit();
}

void FilePanelWindow::Cancel() {
    fAnswered = true;
    (fSettings.target.IsValid() ? fSettings.target : be_app_messenger).SendMessage(B_CANCEL);
    Quit();
}

bool FilePanelWindow::QuitRequested() {
    // The close box: no choice was made.
    if (!fAnswered) {
        fAnswered = true;
        (fSettings.target.IsValid() ? fSettings.target : be_app_messenger).SendMessage(B_CANCEL);
    }
    return true;
}

void FilePanelWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
    case kFolderEntries:
        TakeEntries(*message);
        break;
    case kFolderDone:
        FinishReading(*message);
        break;
    case kListMarked:
        if (fNameField != nullptr && !message->GetBool("folder", false))
            fNameField->SetText(message->GetString("name", ""));
        break;
    case kListInvoked:
        Invoked(message->GetString("name", ""), message->GetBool("folder", false));
        break;
    case kListParent:
        if (fFolder != "/") {
            fCameFrom = std::filesystem::path(fFolder).filename().string();
            GoTo(std::filesystem::path(fFolder).parent_path().string());
        }
        break;
    case kGoToTyped:
        GoTo(fFolderField->Text());
        break;
    case kShowAll:
        fList->SetShowAll(fShowAll->Value() == B_CONTROL_ON);
        break;
    case kChoose:
        Choose();
        break;
    case kCancel:
        Cancel();
        break;
    case kActivate:
        Activate(true);
        break;
    case kHide:
        fAnswered = true;
        Quit();
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

} // namespace platform
