// SPDX-License-Identifier: MIT
// The file panel on the headless display: the list's order and filter, every key of both
// modes, the mouse, the answers it sends, a folder of 10 000 files read as it comes, a folder
// that cannot be read, the pixels of both modes, and closing it at any moment.

#include "platform/interface/FilePanel.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Looper.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/TextControl.h"
#include "platform/interface/private/ControlLook.h"
#include "platform/interface/private/FileList.h"
#include "platform/interface/private/FolderReading.h"
#include "platform/kernel/OS.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::FileList;
using platform::testing::HeadlessDisplay;
using platform::testing::same_color;

const std::vector<std::string> kPatternExtensions = {".rle", ".cells", ".lif", ".life", ".txt"};

// Records every message it gets, with its fields.
class AnswerLooper : public BLooper {
public:
    AnswerLooper() : BLooper("answers") {}

    void MessageReceived(BMessage* message) override {
        std::lock_guard lock(fMutex);
        fAnswers.push_back(*message);
    }

    std::vector<BMessage> Answers() {
        std::lock_guard lock(fMutex);
        return fAnswers;
    }

private:
    std::mutex fMutex;
    std::vector<BMessage> fAnswers;
};

void touch(const fs::path& path) {
    std::ofstream(path) << "o!\n";
}

class FilePanelTest : public interface_test::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(fFolder.IsValid());
        answers = new AnswerLooper;
        answers->Run();
        for (const char* folder : {"b-folder", "A-folder"})
            fs::create_directory(fFolder.Path() / folder);
        for (const char* file : {"zeta.rle", "Alpha.cells", "beta.lif", "notes.pdf", "gamma.LIFE",
                                 "readme.txt", ".hidden.rle"})
            touch(fFolder.Path() / file);
        touch(fFolder.Path() / "b-folder" / "inner.rle");
    }

    void TearDown() override {
        panel.reset();
        // The application's end closes the answers' looper too.
        InterfaceTest::TearDown();
    }

    // Opens the panel in the test's folder and waits until its listing is complete.
    void Open(file_panel_mode mode, const fs::path& folder, std::size_t entries) {
        BMessenger target(answers);
        panel = std::make_unique<BFilePanel>(mode, &target, folder.c_str());
        panel->SetExtensions(kPatternExtensions);
        panel->SetSaveText("pattern.rle");
        panel->Show();
        ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return Window() != nullptr; }));
        // A wide bound: a sanitizer build lists 10 000 entries slowly.
        ASSERT_TRUE(
            HeadlessDisplay::WaitUntil([&] { return Names().size() == entries; }, 25'000'000));
        ASSERT_TRUE(Settle());
    }
    void Open(file_panel_mode mode, std::size_t entries = 7) {
        Open(mode, fFolder.Path(), entries);
    }

    BWindow* Window() {
        BWindow* window = HeadlessDisplay::LockWindow(panel->WindowMessenger());
        if (window != nullptr)
            window->Unlock();
        return window;
    }

    // Runs `look` with the panel's window locked; false when it is gone.
    template <typename Look>
    bool Inspect(Look look) {
        BWindow* window = HeadlessDisplay::LockWindow(panel->WindowMessenger());
        if (window == nullptr)
            return false;
        look(*window, *dynamic_cast<FileList*>(window->FindView("entries")));
        window->Unlock();
        return true;
    }

    // The listed names, folders with a slash after them.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        Inspect([&](BWindow&, FileList& list) {
            for (int32 i = 0; i < list.CountShown(); ++i)
                names.push_back(list.ShownAt(i)->name + (list.ShownAt(i)->isFolder ? "/" : ""));
        });
        return names;
    }

    std::string Marked() {
        std::string name;
        Inspect([&](BWindow&, FileList& list) {
            if (const platform::FileEntry* entry = list.ShownAt(list.Marked()))
                name = entry->name;
        });
        return name;
    }

    std::string FieldText(const char* field) {
        std::string text;
        Inspect([&](BWindow& window, FileList&) {
            text = static_cast<BTextControl*>(window.FindView(field))->Text();
        });
        return text;
    }

    std::string FocusName() {
        std::string name;
        Inspect([&](BWindow& window, FileList&) {
            name = window.CurrentFocus() != nullptr ? window.CurrentFocus()->Name() : "";
        });
        return name;
    }

    void Type(uint32 key, uint32 modifiers = 0) {
        ASSERT_TRUE(display.TypeKey(key, modifiers, Window()));
        ASSERT_TRUE(Settle());
    }
    void TypeText(const std::string& text) {
        for (char c : text)
            Type(uint32(uint8(c)));
    }

    // A point of a view of the panel, on the screen.
    BPoint OnScreen(const char* view, BPoint where) {
        BPoint screen;
        Inspect([&](BWindow& window, FileList&) {
            screen = window.FindView(view)->ConvertToScreen(where);
        });
        return screen;
    }
    BPoint RowOnScreen(int32 row) {
        float height = 0;
        Inspect([&](BWindow&, FileList& list) { height = list.RowHeight(); });
        return OnScreen("entries", BPoint(20, (float(row) + 0.5f) * height));
    }

    // Waits until the answer has come, and gives it.
    std::optional<BMessage> AnswerOnce() {
        if (!HeadlessDisplay::WaitUntil([&] { return !answers->Answers().empty(); }))
            return std::nullopt;
        EXPECT_TRUE(HeadlessDisplay::WaitUntil([&] { return !panel->IsShowing(); }));
        EXPECT_EQ(answers->Answers().size(), 1u);
        return answers->Answers().front();
    }

    std::string Folder() const { return fFolder.Path().string(); }

    testing_files::TemporaryFolder fFolder;
    AnswerLooper* answers = nullptr;
    std::unique_ptr<BFilePanel> panel;
};

TEST_F(FilePanelTest, FoldersComeFirstThenPatternFilesByNameOrAllFilesByTheCheckBox) {
    Open(B_OPEN_PANEL);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"A-folder/", "b-folder/", "Alpha.cells", "beta.lif",
                                        "gamma.LIFE", "readme.txt", "zeta.rle"}));
    EXPECT_EQ(FieldText("folder"), Folder());
    display.Click(OnScreen("all", BPoint(5, 8)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"A-folder/", "b-folder/", "Alpha.cells", "beta.lif",
                                        "gamma.LIFE", "notes.pdf", "readme.txt", "zeta.rle"}));
}

TEST_F(FilePanelTest, TheListsKeysInOpenMode) {
    Open(B_OPEN_PANEL);
    EXPECT_EQ(FocusName(), "entries");
    struct Step {
        const char* what;
        std::vector<uint32> keys;
        const char* marked;
    };
    const std::vector<Step> steps = {
        {"down marks the first entry", {B_DOWN_ARROW}, "A-folder"},
        {"down again", {B_DOWN_ARROW, B_DOWN_ARROW}, "Alpha.cells"},
        {"up", {B_UP_ARROW}, "b-folder"},
        {"end", {B_END}, "zeta.rle"},
        {"down stays at the end", {B_DOWN_ARROW}, "zeta.rle"},
        {"home", {B_HOME}, "A-folder"},
        {"page down goes to the end of a short list", {B_PAGE_DOWN}, "zeta.rle"},
        {"page up", {B_PAGE_UP}, "A-folder"},
        {"typing jumps to the first name with those letters", {'r', 'e'}, "readme.txt"},
        {"the vertical keys after typing", {B_HOME, B_DOWN_ARROW}, "b-folder"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (uint32 key : step.keys)
            Type(key);
        EXPECT_EQ(Marked(), step.marked);
    }
    // Enter on a folder opens it; Backspace goes back up with that folder marked.
    Type(B_ENTER);
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return Names().size() == 1; }));
    EXPECT_EQ(FieldText("folder"), Folder() + "/b-folder");
    EXPECT_EQ(Names(), std::vector<std::string>{"inner.rle"});
    Type(B_BACKSPACE);
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return Names().size() == 7; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FieldText("folder"), Folder());
    EXPECT_EQ(Marked(), "b-folder");
    // Enter on a file chooses it.
    Type(B_END);
    Type(B_ENTER);
    std::optional<BMessage> answer = AnswerOnce();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->what, uint32(B_REFS_RECEIVED));
    EXPECT_STREQ(answer->GetString("path", ""), (Folder() + "/zeta.rle").c_str());
}

TEST_F(FilePanelTest, TypingPausedForASecondStartsAgain) {
    Open(B_OPEN_PANEL);
    // Keys carry their time; a pause of more than a second between them starts a new search.
    Type('z');
    EXPECT_EQ(Marked(), "zeta.rle");
    // A key whose time is two seconds on, posted as the display server would.
    BMessage key(B_KEY_DOWN);
    key.AddInt32("key", 'a');
    key.AddInt32("modifiers", 0);
    key.AddString("bytes", "a");
    key.AddInt64("when", system_time() + 2'000'000);
    ASSERT_EQ(panel->WindowMessenger().SendMessage(key), B_OK);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Marked(), "A-folder");
    // Without the pause the letters add up: "z" then "a" finds nothing, and the mark stays.
    Type('z');
    Type('a');
    EXPECT_EQ(Marked(), "zeta.rle");
}

TEST_F(FilePanelTest, EscapeAndTheCloseBoxCancel) {
    Open(B_OPEN_PANEL);
    Type(B_ESCAPE);
    std::optional<BMessage> answer = AnswerOnce();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->what, uint32(B_CANCEL));

    Open(B_SAVE_PANEL);
    ASSERT_TRUE(display.ClickCloseBox(Window()));
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return answers->Answers().size() == 2; }));
    EXPECT_EQ(answers->Answers().back().what, uint32(B_CANCEL));
}

TEST_F(FilePanelTest, TheSaveModesNameFieldKeysAndAnswer) {
    Open(B_SAVE_PANEL);
    EXPECT_EQ(FocusName(), "name");
    // The name before the extension is selected, so typing replaces it.
    TypeText("gun");
    EXPECT_EQ(FieldText("name"), "gun.rle");
    // Up and Down move in the list from the name field; a file marked there names the file.
    Type(B_DOWN_ARROW);
    EXPECT_EQ(Marked(), "A-folder");
    EXPECT_EQ(FieldText("name"), "gun.rle");
    Type(B_DOWN_ARROW);
    Type(B_DOWN_ARROW);
    EXPECT_EQ(Marked(), "Alpha.cells");
    EXPECT_EQ(FieldText("name"), "Alpha.cells");
    EXPECT_EQ(FocusName(), "name");
    // Tab goes on to the next field, Shift+Tab back.
    Type(B_TAB);
    EXPECT_NE(FocusName(), "name");
    Type(B_TAB, B_SHIFT_KEY);
    EXPECT_EQ(FocusName(), "name");
    Type('a', B_CONTROL_KEY);
    TypeText("new");
    Type(B_ENTER);
    std::optional<BMessage> answer = AnswerOnce();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->what, uint32(B_SAVE_REQUESTED));
    EXPECT_STREQ(answer->GetString("directory", ""), Folder().c_str());
    EXPECT_STREQ(answer->GetString("name", ""), "new");
    EXPECT_STREQ(answer->GetString("path", ""), (Folder() + "/new").c_str());
}

TEST_F(FilePanelTest, ANameThatIsAListedFolderOpensIt) {
    Open(B_SAVE_PANEL);
    Type('a', B_CONTROL_KEY);
    TypeText("A-folder");
    Type(B_ENTER);
    ASSERT_TRUE(
        HeadlessDisplay::WaitUntil([&] { return FieldText("folder") == Folder() + "/A-folder"; }));
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(answers->Answers().empty());
}

TEST_F(FilePanelTest, TheFolderFieldGoesWhereItIsToldOnEnter) {
    Open(B_OPEN_PANEL);
    display.Click(OnScreen("folder", BPoint(80, 10)));
    ASSERT_TRUE(Settle());
    Type(B_END);
    TypeText("/b-folder");
    Type(B_ENTER);
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return Names().size() == 1; }));
    EXPECT_EQ(FieldText("folder"), Folder() + "/b-folder");
}

TEST_F(FilePanelTest, ADoubleClickOpensAFolderOrChoosesAFile) {
    Open(B_OPEN_PANEL);
    // One click marks; a second on the same row is a double click.
    display.Click(RowOnScreen(2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Marked(), "Alpha.cells");
    EXPECT_TRUE(answers->Answers().empty());
    display.Click(RowOnScreen(1));
    display.Click(RowOnScreen(1));
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return Names().size() == 1; }));
    ASSERT_TRUE(Settle());
    display.Click(RowOnScreen(0));
    display.Click(RowOnScreen(0));
    std::optional<BMessage> answer = AnswerOnce();
    ASSERT_TRUE(answer);
    EXPECT_STREQ(answer->GetString("path", ""), (Folder() + "/b-folder/inner.rle").c_str());
}

TEST_F(FilePanelTest, AFolderOfTenThousandFilesComesInBatchesAndScrolls) {
    const fs::path big = fFolder.Path() / "big";
    fs::create_directory(big);
    for (int i = 0; i < 10'000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%05d.rle", i);
        close(open((big / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    // The reading sends its entries as it finds them, a batch at a time, then says it is done.
    auto* reader = new AnswerLooper;
    reader->Run();
    auto reading = platform::FolderReading::Start(big.string(), BMessenger(reader), 7);
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] {
        const std::vector<BMessage> got = reader->Answers();
        return !got.empty() && got.back().what == platform::kFolderDone;
    }));
    int32 total = 0, batches = 0;
    for (const BMessage& message : reader->Answers()) {
        EXPECT_EQ(message.GetInt32("read", 0), 7);
        if (message.what != platform::kFolderEntries)
            continue;
        int32 count = 0;
        type_code type = 0;
        message.GetInfo("name", &type, &count);
        EXPECT_LE(count, platform::kFolderBatch);
        total += count;
        ++batches;
    }
    EXPECT_EQ(total, 10'000);
    EXPECT_GE(batches, 10'000 / platform::kFolderBatch);
    reader->Lock();
    reader->Quit();

    Open(B_OPEN_PANEL, big, 10'000);
    Type(B_END);
    EXPECT_EQ(Marked(), "p09999.rle");
    Type(B_PAGE_UP);
    int32 page = 0, marked = 0;
    float top = 0, rowHeight = 0;
    Inspect([&](BWindow&, FileList& list) {
        marked = list.Marked();
        top = list.Bounds().top;
        rowHeight = list.RowHeight();
        page = int32((list.Bounds().Height() + 1) / rowHeight);
    });
    EXPECT_EQ(marked, 9'999 - page);
    // The marked row is in view.
    EXPECT_LE(top, float(marked) * rowHeight);
    EXPECT_GE(top + float(page) * rowHeight, float(marked + 1) * rowHeight);
    TypeText("p05");
    EXPECT_EQ(Marked(), "p05000.rle");
}

TEST_F(FilePanelTest, TheMarkStaysInViewWhileLaterBatchesComeBeforeIt) {
    // Going up a folder marks the one left as soon as its batch comes; a later batch of names
    // sorted before it must not push the mark out of view.
    Open(B_OPEN_PANEL);
    std::vector<platform::FileEntry> first = {{"walk", true, {}}, {"zeta.rle", false, {}}};
    std::vector<platform::FileEntry> second;
    for (int i = 0; i < 200; ++i)
        second.push_back({"folder" + std::to_string(1000 + i), true, {}});
    ASSERT_TRUE(Inspect([&](BWindow&, FileList& list) {
        list.Clear("");
        list.Add(first);
        list.Mark(0);
        list.Add(second);
        ASSERT_EQ(list.ShownAt(list.Marked())->name, "walk");
        const float top = float(list.Marked()) * list.RowHeight();
        EXPECT_LE(list.Bounds().top, top);
        EXPECT_GE(list.Bounds().bottom, top + list.RowHeight() - 1);
    }));
}

TEST_F(FilePanelTest, AFolderThatCannotBeReadSaysSo) {
    Open(B_OPEN_PANEL, fFolder.Path() / "missing", 0);
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] {
        std::string message;
        Inspect([&](BWindow&, FileList& list) { message = list.Message(); });
        return message == "Cannot read this folder: No such file or directory";
    }));
    ASSERT_TRUE(Settle());
    // The words are drawn in the list.
    bool ink = false;
    for (float x = 6; x < 100; ++x)
        for (float y = 2; y < 16; ++y)
            ink |= display.ScreenPixel(OnScreen("entries", BPoint(x, y))).red < 200;
    EXPECT_TRUE(ink);
    if (geteuid() != 0) {
        const fs::path locked = fFolder.Path() / "locked";
        fs::create_directory(locked);
        chmod(locked.c_str(), 0);
        Type(B_ESCAPE);
        Open(B_OPEN_PANEL, locked, 0);
        ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] {
            std::string message;
            Inspect([&](BWindow&, FileList& list) { message = list.Message(); });
            return message == "Cannot read this folder: Permission denied";
        }));
        chmod(locked.c_str(), 0755);
    }
}

TEST_F(FilePanelTest, PixelsOfBothModes) {
    for (file_panel_mode mode : {B_OPEN_PANEL, B_SAVE_PANEL}) {
        SCOPED_TRACE(mode);
        Open(mode);
        Type(B_DOWN_ARROW);
        Type(B_DOWN_ARROW);
        const bool save = mode == B_SAVE_PANEL;
        display.SaveWindow(Window(), save ? MOXCEL_SHOT_FOLDER "/file-panel-save.png"
                                          : MOXCEL_SHOT_FOLDER "/file-panel-open.png");
        float rowHeight = 0, listWidth = 0;
        Inspect([&](BWindow&, FileList& list) {
            rowHeight = list.RowHeight();
            listWidth = list.Bounds().Width();
        });
        // The marked row, the second, is drawn in the selection colour across the list (in
        // Open mode the list has the focus), the rows around it in white.
        const rgb_color marked = platform::ControlLook::Selection(!save);
        EXPECT_TRUE(same_color(
            display.ScreenPixel(OnScreen("entries", BPoint(listWidth - 2, rowHeight * 1.5f))),
            marked));
        EXPECT_TRUE(same_color(
            display.ScreenPixel(OnScreen("entries", BPoint(listWidth - 2, rowHeight * 2.5f))),
            {255, 255, 255, 255}));
        // The list's frame shows whether it has the focus, also before any entry is marked.
        EXPECT_EQ(same_color(display.ScreenPixel(OnScreen("entries frame", BPoint(200, 0))),
                             platform::ControlLook::Focus()),
                  !save);
        // The focused field's border is in the focus colour: the name field in Save mode.
        if (save) {
            EXPECT_TRUE(same_color(display.ScreenPixel(OnScreen("name", BPoint(200, 0))),
                                   platform::ControlLook::Focus()));
        }
        EXPECT_TRUE(same_color(display.ScreenPixel(OnScreen("folder", BPoint(200, 0))),
                               platform::ControlLook::Border(true)));
        // Both buttons stand at the bottom right, the choosing one rightmost.
        BPoint cancel = OnScreen("cancel", BPoint(0, 0)), choose = OnScreen("choose", BPoint(0, 0));
        EXPECT_LT(cancel.x, choose.x);
        EXPECT_EQ(cancel.y, choose.y);
        Inspect([&](BWindow& window, FileList&) {
            EXPECT_EQ(window.FindView("name") != nullptr, save);
            EXPECT_STREQ(static_cast<BControl*>(window.FindView("choose"))->Label(),
                         save ? "Save" : "Open");
            EXPECT_STREQ(window.Title(), save ? "Save" : "Open");
        });
        Type(B_ESCAPE);
        ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return !panel->IsShowing(); }));
    }
}

TEST_F(FilePanelTest, DeletingThePanelClosesItsWindowWithoutAnAnswer) {
    Open(B_OPEN_PANEL);
    const BMessenger window = panel->WindowMessenger();
    panel.reset();
    ASSERT_TRUE(HeadlessDisplay::WaitUntil([&] { return !window.IsValid(); }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(answers->Answers().empty());
}

TEST_F(FilePanelTest, TheApplicationEndsWhileAFolderIsStillBeingRead) {
    const fs::path big = fFolder.Path() / "big";
    fs::create_directory(big);
    for (int i = 0; i < 3'000; ++i)
        touch(big / ("f" + std::to_string(i) + ".rle"));
    BMessenger target(answers);
    panel = std::make_unique<BFilePanel>(B_OPEN_PANEL, &target, big.c_str());
    panel->Show();
    // No wait for the listing: the application's end closes the window while it may go on.
    EndApplication();
    EXPECT_FALSE(panel->IsShowing());
}

} // namespace
