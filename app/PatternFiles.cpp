// SPDX-License-Identifier: MIT
#include "app/PatternFiles.h"

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/PatternSave.h"
#include "app/PatternTransfer.h"
#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/Placement.h"
#include "patterns/text/RleWriter.h"
#include "platform/app/AppDefs.h"
#include "platform/desktop/DesktopFileChooser.h"
#include "platform/interface/Alert.h"
#include "platform/interface/FilePanel.h"
#include "platform/interface/Invoker.h"
#include "view/LView.h"
#include "view/PatternCells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";
constexpr const char* kDefaultName = "pattern.rle";

const std::vector<std::string> kPatternExtensions = {".rle", ".cells", ".lif", ".life", ".txt"};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? home : "/";
}

std::vector<platform::FileChooserFilter> patternFilters() {
    std::vector<std::string> patterns;
    for (const std::string& extension : kPatternExtensions)
        patterns.push_back("*" + extension);
    return {{"Pattern files", patterns}, {"All files", {"*"}}};
}

} // namespace

PatternFiles::PatternFiles(LView* view) : fView(view) {}

PatternFiles::~PatternFiles() = default;

void PatternFiles::StartFileRead(const std::string& path) {
    if (path == "-")
        return;
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    if (!failed)
        fStartFileFolder = folderOf(whole.lexically_normal().string());
}

std::string PatternFiles::StartFolder() const {
    if (!fLastPath.empty())
        return folderOf(fLastPath);
    return fStartFileFolder.empty() ? homeFolder() : fStartFileFolder;
}

void PatternFiles::Open() {
    Choose(false);
}

void PatternFiles::Save() {
    if (fLastPath.empty()) {
        SaveAs();
        return;
    }
    StartSave(fLastPath, false);
}

void PatternFiles::SaveAs() {
    Choose(true);
}

void PatternFiles::Choose(bool save) {
    if (fChoosing) {
        // Our panel comes to the front; the desktop's chooser is the desktop's to show.
        if (fPanel && fPanel->IsShowing())
            fPanel->Show();
        return;
    }
    fChoosing = true;
    platform::FileChooserRequest request;
    request.save = save;
    request.title = save ? "Save Pattern" : "Open Pattern";
    request.folder = StartFolder();
    request.name = save ? kDefaultName : "";
    request.filters = patternFilters();
    request.parent = theApp()->boardWindow->NativeWindow();
    BMessage reply(kChooserAnswerCommand);
    reply.AddBool("save", save);
    platform::DesktopFileChooser::Ask(request, reply, BMessenger(theApp()->boardWindow));
}

void PatternFiles::ShowPanel(bool save) {
    const BMessenger target(theApp()->boardWindow);
    fPanel = std::make_unique<BFilePanel>(save ? B_SAVE_PANEL : B_OPEN_PANEL, &target,
                                          StartFolder().c_str());
    fPanel->SetTitle(save ? "Save Pattern" : "Open Pattern");
    fPanel->SetExtensions(kPatternExtensions);
    if (save)
        fPanel->SetSaveText(kDefaultName);
    fPanel->PlaceNear(theApp()->boardWindow->Frame());
    fPanel->Show();
}

void PatternFiles::Chosen(bool save, const std::string& path) {
    fChoosing = false;
    if (!save) {
        fReading.Cancel();
        fReading = PatternFileReader::Start(path, BMessage(kOpenedFileCommand),
                                            BMessenger(theApp()->boardWindow));
        return;
    }
    const std::string named = withPatternExtension(path);
    StartSave(named, fKnown.count(named) == 0);
}

void PatternFiles::StartSave(const std::string& path, bool askBeforeReplacing) {
    // The text is taken now, from the board as it shows: the same text Ctrl+C copies.
    SaveRequest request{path, writeRle(shownCells(fView)), askBeforeReplacing};
    startSave(std::move(request), BMessage(kSaveDoneCommand), BMessenger(theApp()->boardWindow));
}

void PatternFiles::SaveDone(const BMessage& answer) {
    ++fEnded;
    const std::string path = answer.GetString("path", "");
    if (answer.GetBool("exists", false)) {
        AskToReplace(path);
        return;
    }
    if (!answer.GetBool("saved", false)) {
        alertNearBoard("Cannot save " + path + ": " + answer.GetString("error", "unknown error"));
        return;
    }
    fLastPath = path;
    fKnown.insert(path);
}

void PatternFiles::Opened(const BMessage& answer) {
    if (!fReading.Answers(answer))
        return;
    fReading = PatternFileReader();
    ++fEnded;
    const PatternFile file = PatternFileReader::FileOf(answer);
    std::string refusal = file.error;
    std::optional<PatternReading> reading;
    if (refusal.empty()) {
        reading = readPattern(file.text);
        if (!reading->pattern)
            refusal = reading->error;
    }
    CellPlace topLeft{};
    if (refusal.empty()) {
        topLeft = centred(*reading->pattern);
        refusal = placementRefusal(reading->pattern->cells, topLeft).value_or("");
    }
    if (!refusal.empty()) {
        alertNearBoard("Cannot open " + file.path + ": " + refusal);
        return;
    }
    replaceBoardWith(fView, reading->pattern->cells, topLeft);
    const Pattern& pattern = *reading->pattern;
    if (!pattern.cells.empty())
        fView->PostShowWhole(
            {topLeft.x, topLeft.y, topLeft.x + pattern.width - 1, topLeft.y + pattern.height - 1},
            true);
    fLastPath = file.path;
    fKnown.insert(file.path);
}

void PatternFiles::AskToReplace(const std::string& path) {
    if (quitting)
        return;
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string text =
        "A file named " + name + " already exists in " + folderOf(path) + ". Replace it?";
    BAlert* alert = new BAlert(kAlertTitle, text.c_str(), "Cancel", "Replace");
    alert->PlaceNear(theApp()->boardWindow->Frame());
    BMessage* answer = new BMessage(kReplaceAnswerCommand);
    answer->AddString("path", path);
    alert->Go(new BInvoker(answer, BMessenger(theApp()->boardWindow)));
}

bool PatternFiles::HandleAnswer(BMessage* message) {
    switch (message->what) {
    case kChooserAnswerCommand: {
        const bool save = message->GetBool("save", false);
        switch (message->GetInt32("status", B_ERROR)) {
        case B_OK:
            Chosen(save, message->GetString("path", ""));
            break;
        case B_NAME_NOT_FOUND:
            // No chooser on the desktop: the platform's own.
            ShowPanel(save);
            break;
        default:
            // Cancelled, or no answer in time: nothing is opened or saved.
            fChoosing = false;
            break;
        }
        return true;
    }
    case B_SAVE_REQUESTED:
    case B_REFS_RECEIVED:
        Chosen(message->what == B_SAVE_REQUESTED, message->GetString("path", ""));
        return true;
    case B_CANCEL:
        fChoosing = false;
        return true;
    case kSaveDoneCommand:
        SaveDone(*message);
        return true;
    case kOpenedFileCommand:
        Opened(*message);
        return true;
    case kReplaceAnswerCommand:
        if (message->GetInt32("which", 0) == 1)
            StartSave(message->GetString("path", ""), false);
        return true;
    default:
        return false;
    }
}
