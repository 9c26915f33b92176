// SPDX-License-Identifier: MIT
#include "tests/system/soak/FileActions.h"

#include "app/LWindow.h"
#include "app/PatternFiles.h"
#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/RleWriter.h"
#include "platform/interface/Alert.h"
#include "platform/testing/FilePanelProbe.h"
#include "view/LView.h"
#include "view/PatternCells.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace soak {

namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";
constexpr const char* kSaveTitle = "Save Pattern";
constexpr const char* kOpenTitle = "Open Pattern";
constexpr bigtime_t kBound = 10'000'000;

// The names the user saves under, and the files there from the start.
const char* const kSaveNames[] = {"soak-a", "soak-b.rle", "soak-c.cells", "seed-glider.rle"};
const char* const kSeedGlider = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
const char* const kSeedRefused = "x = 3, y = 2\nbo$2bq!\n";

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string withExtension(const std::string& name) {
    return name.find('.') == std::string::npos ? name + ".rle" : name;
}

} // namespace

FileActions::FileActions(Session& session, OutputLines& output, std::string folder)
    : fSession(session), fOutput(output), fFolder(std::move(folder)) {
    std::filesystem::create_directories(fFolder);
    std::ofstream(fFolder + "/seed-glider.rle") << kSeedGlider;
    std::ofstream(fFolder + "/seed-refused.rle") << kSeedRefused;
}

platform::NativeWindowId FileActions::WaitForWindow(const char* title) {
    platform::NativeWindowId found = 0;
    platform::testing::HeadlessDisplay::WaitUntil(
        [&] {
            for (const auto& window : fSession.Display().Server().Windows()) {
                if (window.title == title)
                    found = window.id;
            }
            return found != 0;
        },
        kBound);
    fSession.Settle();
    return found;
}

void FileActions::Type(platform::NativeWindowId window, const std::string& text) {
    for (char c : text)
        fSession.Display().Server().InjectKey(uint32(uint8(c)), 0, window);
}

bool FileActions::AnswerAlert(const std::string& start, bool enter) {
    platform::NativeWindowId alert = 0;
    platform::testing::HeadlessDisplay::WaitUntil(
        [&] {
            for (const BMessenger& messenger : platform::testing::HeadlessDisplay::Windows()) {
                BWindow* window = platform::testing::HeadlessDisplay::LockWindow(messenger);
                if (window == nullptr)
                    continue;
                if (auto* box = dynamic_cast<BAlert*>(window);
                    box != nullptr && std::string(box->Text()).rfind(start, 0) == 0)
                    alert = window->NativeWindow();
                window->Unlock();
            }
            return alert != 0;
        },
        kBound);
    if (alert == 0)
        return false;
    fSession.Display().Server().InjectKey(enter ? B_ENTER : B_ESCAPE, 0, alert);
    fSession.Settle();
    return true;
}

BMessenger FileActions::MessengerOf(platform::NativeWindowId id) {
    for (const BMessenger& messenger : platform::testing::HeadlessDisplay::Windows()) {
        BWindow* window = platform::testing::HeadlessDisplay::LockWindow(messenger);
        if (window == nullptr)
            continue;
        const bool found = window->NativeWindow() == id;
        window->Unlock();
        if (found)
            return messenger;
    }
    return {};
}

uint64 FileActions::Ended() {
    quindleApp* app = fSession.App();
    if (!app->boardWindow->Lock())
        fSession.Fail("the board window is gone");
    const uint64 ended = app->files->Ended();
    app->boardWindow->Unlock();
    return ended;
}

void FileActions::WaitForEnd(uint64 before, const std::string& what) {
    if (!platform::testing::HeadlessDisplay::WaitUntil([&] { return Ended() > before; }, kBound))
        fSession.Fail(what + " never came to an end");
    fSession.Settle();
}

std::string FileActions::ShownRle() {
    return writeRle(shownCells(fSession.App()->lifeView));
}

void FileActions::WaitForSave(const std::string& path, const std::string& text) {
    if (!platform::testing::HeadlessDisplay::WaitUntil(
            [&] { return std::filesystem::exists(path) && readFile(path) == text; }, kBound))
        fSession.Fail("the save to " + path + " did not write the board's RLE");
}

void FileActions::Save() {
    // What the action before asked for is done first: the board saved is the board checked.
    fSession.Settle();
    const bool saveAs = fSession.Chance(0.5);
    LWindow* window =
        fSession.Chance(0.5) ? fSession.App()->boardWindow : fSession.App()->controlsWindow;
    const bool stopped = !fSession.SimulationRunning();
    fSession.Log().Note(saveAs ? "save as" : "save",
                        window == fSession.App()->boardWindow ? "board" : "controls");
    const std::string before = stopped ? ShownRle() : "";
    const uint64 ended = Ended();
    const uint32 modifiers = saveAs ? uint32(B_CONTROL_KEY | B_SHIFT_KEY) : uint32(B_CONTROL_KEY);
    fSession.Display().TypeKey('s', modifiers, window);
    if (!saveAs && !fLast.empty()) {
        WaitForEnd(ended, "the save to " + fLast);
        if (stopped)
            WaitForSave(fLast, before);
        return;
    }
    const platform::NativeWindowId panel = WaitForWindow(kSaveTitle);
    if (panel == 0)
        fSession.Fail("no save panel came");
    if (fSession.Chance(0.2)) {
        fSession.Log().Note("save panel escape");
        fSession.Display().Server().InjectKey(B_ESCAPE, 0, panel);
        fSession.Settle();
        return;
    }
    const std::string name = fSession.OneOf(kSaveNames);
    const std::string path = fFolder + "/" + withExtension(name);
    const bool existed = std::filesystem::exists(path);
    const std::string old = existed ? readFile(path) : "";
    fSession.Log().Note("save panel name", name);
    fSession.Display().Server().InjectKey('a', B_CONTROL_KEY, panel);
    Type(panel, name);
    fSession.Display().Server().InjectKey(B_ENTER, 0, panel);
    WaitForEnd(ended, "the save to " + path);
    bool replace = true;
    if (existed && fKnown.count(path) == 0) {
        // The question comes once the save has found the file there.
        replace = fSession.Chance(0.5);
        fSession.Log().Note(replace ? "replace" : "do not replace");
        const uint64 asked = Ended();
        if (!AnswerAlert("A file named " + withExtension(name) + " already exists", replace))
            fSession.Fail("no question before replacing " + path);
        if (replace)
            WaitForEnd(asked, "the save that replaces " + path);
    }
    if (replace) {
        fKnown.insert(path);
        fLast = path;
    }
    if (!stopped)
        return;
    if (!replace) {
        if (readFile(path) != old)
            fSession.Fail(path + " changed although the user did not replace it");
        return;
    }
    WaitForSave(path, before);
}

void FileActions::Open() {
    fSession.Settle();
    LWindow* window =
        fSession.Chance(0.5) ? fSession.App()->boardWindow : fSession.App()->controlsWindow;
    const bool stopped = !fSession.SimulationRunning();
    fSession.Log().Note("open", window == fSession.App()->boardWindow ? "board" : "controls");
    fSession.Display().TypeKey('o', B_CONTROL_KEY, window);
    const platform::NativeWindowId panel = WaitForWindow(kOpenTitle);
    if (panel == 0)
        fSession.Fail("no open panel came");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fFolder))
        names.push_back(entry.path().filename().string());
    if (names.empty() || fSession.Chance(0.2)) {
        fSession.Log().Note("open panel escape");
        fSession.Display().Server().InjectKey(B_ESCAPE, 0, panel);
        fSession.Settle();
        return;
    }
    std::sort(names.begin(), names.end());
    const std::string name = names[size_t(fSession.Between(0, int(names.size()) - 1))];
    const std::string path = fFolder + "/" + name;
    const PatternReading reading = readPattern(readFile(path));
    const int64_t linesBefore = stopped ? fOutput.MakingAlive(fSession) : 0;
    const std::string shownBefore = stopped ? ShownRle() : "";
    const uint64 ended = Ended();
    // The panel lists the folder as it reads it: the whole name is typed once it is there.
    const BMessenger messenger = MessengerOf(panel);
    if (!platform::testing::HeadlessDisplay::WaitUntil(
            [&] {
                const auto listing = platform::testing::file_panel_listing(messenger);
                return listing && std::find(listing->entries.begin(), listing->entries.end(),
                                            name) != listing->entries.end();
            },
            kBound))
        fSession.Fail("the open panel never listed " + name);
    fSession.Log().Note("open panel name", name);
    Type(panel, name);
    fSession.Display().Server().InjectKey(B_ENTER, 0, panel);
    WaitForEnd(ended, "the opening of " + path);
    if (!reading.pattern) {
        if (!AnswerAlert("Cannot open " + path, fSession.Chance(0.5)))
            fSession.Fail("no alert for the refused " + path);
        if (stopped && ShownRle() != shownBefore)
            fSession.Fail("a refused file changed the board");
        return;
    }
    fKnown.insert(path);
    fLast = path;
    if (!stopped)
        return;
    std::vector<CellPlace> expected;
    for (const CellPlace& cell : reading.pattern->cells)
        expected.push_back({cell.x + 5000 - reading.pattern->width / 2,
                            cell.y + 5000 - reading.pattern->height / 2});
    const std::string expectedRle = writeRle(expected);
    if (!platform::testing::HeadlessDisplay::WaitUntil([&] { return ShownRle() == expectedRle; },
                                                       kBound))
        fSession.Fail("the opened " + path + " is not on the board, centred");
    fSession.Settle();
    acquire_sem(compute_sem);
    const uint64_t generation = worldGeneration;
    const std::string worldRle = [&] {
        std::vector<CellPlace> cells;
        for (const auto& [point, entry] : world)
            cells.push_back({int32(point.x), int32(point.y)});
        return writeRle(cells);
    }();
    release_sem(compute_sem);
    if (generation != 0 || worldRle != expectedRle)
        fSession.Fail("world after opening " + path + " is not the pattern at generation 0");
    const int64_t lines = fOutput.MakingAlive(fSession) - linesBefore;
    if (lines != 2 * int64_t(expected.size()))
        fSession.Fail("opening " + path + " wrote " + std::to_string(lines) +
                      " MAKING ALIVE lines for " + std::to_string(expected.size()) + " cells");
}

} // namespace soak
