// SPDX-License-Identifier: MIT
// Opening and saving from inside the program, on the headless display: Ctrl+O replaces the
// board with the file's pattern at the board's middle and the count at 0, or changes nothing
// and says why; a save and a re-open give the same cells; Ctrl+S asks for a name the first
// time and reuses it after, Ctrl+Shift+S always asks, typed into either window; the file holds
// what Ctrl+C copies; ".rle" is added; the question before replacing a file and its Cancel; a
// save that fails says why and leaves nothing; Escape gives up; and the desktop's chooser,
// through the tests' fake portal on a bus of the test's own.

#include "app/PatternFiles.h"

#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "platform/app/Clipboard.h"
#include "platform/desktop/DesktopFileChooser.h"
#include "platform/interface/Alert.h"
#include "platform/interface/Button.h"
#include "platform/interface/TextControl.h"
#include "platform/testing/FilePanelProbe.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestFiles.h"
#include "tests/system/MoxcelTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include <sys/stat.h>

namespace system_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAlertTitle = "Moxcel Alert";
constexpr const char* kSaveTitle = "Save Pattern";
constexpr const char* kOpenTitle = "Open Pattern";
constexpr const char* kGosperGun = "#N Gosper glider gun\nx = 36, y = 9, rule = B3/S23\n"
                                   "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$"
                                   "2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n";
const Cells kGlider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};
const Cells kBlinker = {{20, 20}, {21, 20}, {22, 20}};

std::string readFile(const fs::path& path) {
    const std::vector<uint8> bytes = testing_files::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class PatternFilesTest : public MoxcelTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fHome.IsValid());
        fOldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", fHome.Path().c_str(), 1);
        MoxcelTest::SetUp();
    }
    void TearDown() override {
        MoxcelTest::TearDown();
        setenv("HOME", fOldHome.c_str(), 1);
    }

    const fs::path& Home() const { return fHome.Path(); }
    BMessenger Board() { return BMessenger(app->boardWindow); }
    BMessenger Controls() { return BMessenger(app->controlsWindow); }

    // What Ctrl+C puts on the clipboard now.
    std::string CopiedText() {
        EXPECT_TRUE(TypeKeyTo(Board(), 'c', B_CONTROL_KEY));
        EXPECT_TRUE(Settle());
        return display.Server().ClipboardInMemory().Text().value_or("");
    }

    // The save (or open) panel, once it shows.
    BMessenger WaitForPanel(const char* title = kSaveTitle) {
        BMessenger panel;
        display.WaitUntil([&] {
            const std::vector<BMessenger> panels = WindowsTitled(title);
            if (!panels.empty())
                panel = panels.back();
            return panel.IsValid();
        });
        EXPECT_TRUE(Settle());
        return panel;
    }

    std::string TextOf(const BMessenger& window, const char* field) {
        std::string text;
        if (BWindow* locked = LockWindow(window)) {
            if (auto* control = dynamic_cast<BTextControl*>(locked->FindView(field)))
                text = control->Text();
            locked->Unlock();
        }
        return text;
    }

    void TypeText(const BMessenger& window, const std::string& text) {
        for (char c : text)
            ASSERT_TRUE(TypeKeyTo(window, uint32(uint8(c))));
        ASSERT_TRUE(Settle());
    }

    // Types `name` over the whole name field and presses Enter.
    void SaveAs(const BMessenger& panel, const std::string& name) {
        ASSERT_TRUE(TypeKeyTo(panel, 'a', B_CONTROL_KEY));
        TypeText(panel, name);
        ASSERT_TRUE(TypeKeyTo(panel, B_ENTER));
        ASSERT_TRUE(WaitUntilGone(panel));
    }

    // Until the file holds the text and the board window has heard that it was saved.
    bool WaitForFile(const fs::path& path, const std::string& text) {
        return display.WaitUntil([&] { return fs::exists(path) && readFile(path) == text; }) &&
               display.WaitUntil([&] { return LastPath() == path.string(); });
    }

    std::string LastPath() {
        std::string path;
        if (BWindow* window = LockWindow(Board())) {
            path = app->files->LastPath();
            window->Unlock();
        }
        return path;
    }

    bool Choosing() {
        bool choosing = false;
        if (BWindow* window = LockWindow(Board())) {
            choosing = app->files->Choosing();
            window->Unlock();
        }
        return choosing;
    }

    std::vector<BMessenger> Alerts() { return WindowsTitled(kAlertTitle); }
    std::string AlertText(const BMessenger& messenger) {
        std::string text;
        if (BWindow* window = LockWindow(messenger)) {
            text = static_cast<BAlert*>(window)->Text();
            window->Unlock();
        }
        return text;
    }
    BMessenger WaitForAlert() {
        BMessenger alert;
        display.WaitUntil([&] {
            const std::vector<BMessenger> alerts = Alerts();
            if (!alerts.empty())
                alert = alerts.back();
            return alert.IsValid();
        });
        EXPECT_TRUE(Settle());
        return alert;
    }

    std::uint64_t Generation() {
        acquire_sem(compute_sem);
        const std::uint64_t generation = worldGeneration;
        release_sem(compute_sem);
        return generation;
    }

    // Opens the file of that name in the home folder through the panel: its first letters
    // typed in the list, then Enter.
    void OpenThroughPanel(const BMessenger& window, const std::string& name) {
        ASSERT_TRUE(TypeKeyTo(window, 'o', B_CONTROL_KEY));
        const BMessenger panel = WaitForPanel(kOpenTitle);
        ASSERT_TRUE(panel.IsValid());
        EXPECT_EQ(TextOf(panel, "folder"), Home().string());
        // The folder is read on a thread of its own: its entries are awaited as a person would.
        ASSERT_TRUE(display.WaitUntil([&] {
            const auto listing = platform::testing::file_panel_listing(panel);
            return listing && !listing->entries.empty();
        }));
        TypeText(panel, name);
        ASSERT_EQ(platform::testing::file_panel_listing(panel)->marked.rfind(name, 0), 0u);
        ASSERT_TRUE(TypeKeyTo(panel, B_ENTER));
        ASSERT_TRUE(WaitUntilGone(panel));
    }

    static Cells centred(const Cells& cells, int width, int height) {
        Cells moved;
        for (auto [x, y] : cells)
            moved.insert({x + 5000 - width / 2, y + 5000 - height / 2});
        return moved;
    }

private:
    testing_files::TemporaryFolder fHome;
    std::string fOldHome;
};

TEST_F(PatternFilesTest, SaveAsksForANameInTheHomeFolderOnceAndThenReusesIt) {
    SetBoard(kGlider);
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    BMessenger panel = WaitForPanel();
    ASSERT_TRUE(panel.IsValid());
    EXPECT_EQ(TextOf(panel, "folder"), Home().string());
    EXPECT_EQ(TextOf(panel, "name"), "pattern.rle");
    // The name before ".rle" is selected, so typing replaces it.
    TypeText(panel, "glider");
    EXPECT_EQ(TextOf(panel, "name"), "glider.rle");
    ASSERT_TRUE(TypeKeyTo(panel, B_ENTER));
    ASSERT_TRUE(WaitUntilGone(panel));
    const std::string glider = CopiedText();
    EXPECT_TRUE(WaitForFile(Home() / "glider.rle", glider)) << readFile(Home() / "glider.rle");

    // Ctrl+S again, typed in the controls window: no panel, the same file, the board of now.
    SetBoard(kBlinker);
    const std::string blinker = CopiedText();
    ASSERT_TRUE(TypeKeyTo(Controls(), 'S', B_CONTROL_KEY));
    EXPECT_TRUE(WaitForFile(Home() / "glider.rle", blinker));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WindowsTitled(kSaveTitle).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), fs::directory_iterator()), 1);
}

TEST_F(PatternFilesTest, SaveAsAlwaysAsksAndANameWithoutAnExtensionGetsRle) {
    SetBoard(kGlider);
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    SaveAs(WaitForPanel(), "first");
    const std::string glider = CopiedText();
    EXPECT_TRUE(WaitForFile(Home() / "first.rle", glider));
    // Save As from the controls window asks again, in the folder of the last file.
    fs::create_directory(Home() / "sub");
    ASSERT_TRUE(TypeKeyTo(Controls(), 's', B_CONTROL_KEY | B_SHIFT_KEY));
    BMessenger panel = WaitForPanel();
    ASSERT_TRUE(panel.IsValid());
    EXPECT_EQ(TextOf(panel, "name"), "pattern.rle");
    // "sub" is a listed folder: Enter opens it rather than saving.
    ASSERT_TRUE(display.WaitUntil([&] { return TextOf(panel, "folder") == Home().string(); }));
    ASSERT_TRUE(display.WaitUntil([&] {
        const auto listing = platform::testing::file_panel_listing(panel);
        return listing && !listing->entries.empty() && listing->entries.front() == "sub/";
    }));
    ASSERT_TRUE(TypeKeyTo(panel, 'a', B_CONTROL_KEY));
    TypeText(panel, "sub");
    ASSERT_TRUE(TypeKeyTo(panel, B_ENTER));
    ASSERT_TRUE(
        display.WaitUntil([&] { return TextOf(panel, "folder") == (Home() / "sub").string(); }));
    SaveAs(panel, "second.life");
    EXPECT_TRUE(WaitForFile(Home() / "sub" / "second.life", glider));
}

TEST_F(PatternFilesTest, AFileThisRunDidNotWriteIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string old = "!Name: someone else's\nO\n";
    std::ofstream(Home() / "old.rle") << old;
    SetBoard(kGlider);
    const std::string glider = CopiedText();
    for (uint32 key : {uint32(B_ESCAPE), uint32(B_ENTER)}) {
        SCOPED_TRACE(key == B_ESCAPE ? "Cancel" : "Replace");
        ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY | B_SHIFT_KEY));
        SaveAs(WaitForPanel(), "old");
        const BMessenger alert = WaitForAlert();
        ASSERT_TRUE(alert.IsValid());
        EXPECT_EQ(AlertText(alert),
                  "A file named old.rle already exists in " + Home().string() + ". Replace it?");
        if (BWindow* window = LockWindow(alert)) {
            EXPECT_STREQ(static_cast<BAlert*>(window)->ButtonAt(0)->Label(), "Cancel");
            EXPECT_STREQ(static_cast<BAlert*>(window)->ButtonAt(1)->Label(), "Replace");
            window->Unlock();
        }
        EXPECT_EQ(readFile(Home() / "old.rle"), old);
        ASSERT_TRUE(TypeKeyTo(alert, key));
        ASSERT_TRUE(WaitUntilGone(alert));
        ASSERT_TRUE(Settle());
    }
    EXPECT_TRUE(WaitForFile(Home() / "old.rle", glider));
    // Saved in this run, it is replaced without a question from now on.
    SetBoard(kBlinker);
    const std::string blinker = CopiedText();
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY | B_SHIFT_KEY));
    SaveAs(WaitForPanel(), "old.rle");
    EXPECT_TRUE(WaitForFile(Home() / "old.rle", blinker));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(PatternFilesTest, ASaveThatFailsSaysWhyAndLeavesNothing) {
    // The name names a folder that is no longer there.
    const fs::path gone = Home() / "gone";
    SetBoard(kGlider);
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    SaveAs(WaitForPanel(), (gone / "lost").string());
    const BMessenger alert = WaitForAlert();
    ASSERT_TRUE(alert.IsValid());
    EXPECT_EQ(AlertText(alert),
              "Cannot save " + (gone / "lost.rle").string() + ": No such file or directory");
    EXPECT_TRUE(fs::is_empty(Home()));
    // Nothing was saved, so Ctrl+S still asks for a name.
    ASSERT_TRUE(TypeKeyTo(alert, B_ENTER));
    ASSERT_TRUE(WaitUntilGone(alert));
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    EXPECT_TRUE(WaitForPanel().IsValid());
}

TEST_F(PatternFilesTest, EscapeGivesUpAndTheNextSaveAsksAgain) {
    SetBoard(kGlider);
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    BMessenger panel = WaitForPanel();
    ASSERT_TRUE(TypeKeyTo(panel, B_ESCAPE));
    ASSERT_TRUE(WaitUntilGone(panel));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(fs::is_empty(Home()));
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    EXPECT_TRUE(WaitForPanel().IsValid());
}

TEST_F(PatternFilesTest, AQuitWhileThePanelIsOpenEndsAtOnce) {
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    ASSERT_TRUE(WaitForPanel().IsValid());
    QuitApplication();
}

TEST_F(PatternFilesTest, AQuitWhileTheDesktopsChooserIsOpenEndsAtOnce) {
    test_support::PrivateBus bus(FAKE_PORTAL);
    ASSERT_TRUE(bus.IsValid()) << bus.Problem();
    platform::DesktopFileChooser::UseBus(bus.Address());
    // A dialog the user leaves open: the portal gives no answer.
    bus.SetAnswer("never");
    ASSERT_TRUE(TypeKeyTo(Board(), 'o', B_CONTROL_KEY));
    ASSERT_TRUE(display.WaitUntil([&] { return bus.Calls().size() == 1; }));
    // The watchdog turns a hang into a failure.
    QuitApplication();
}

TEST_F(PatternFilesTest, OpenReplacesTheBoardWithThePatternCentredAndTheCountAtZero) {
    std::ofstream(Home() / "gun.rle") << kGosperGun;
    std::ofstream(Home() / "notes.pdf") << "not listed";
    SetBoard(kGlider);
    ASSERT_TRUE(TypeKeyTo(Board(), B_SPACE));
    ASSERT_TRUE(display.WaitUntil([&] { return Generation() == 1; }));
    const Cells beforeOpen = cellsOf(World());
    ASSERT_NE(beforeOpen, kGlider);
    // Typed into the controls window: the board window opens it all the same.
    OpenThroughPanel(Controls(), "gu");
    const PatternReading reading = readPattern(kGosperGun);
    ASSERT_TRUE(reading.pattern) << reading.error;
    ASSERT_EQ(reading.pattern->cells.size(), 36u);
    Cells gun;
    for (const CellPlace& cell : reading.pattern->cells)
        gun.insert({cell.x, cell.y});
    ASSERT_TRUE(display.WaitUntil([&] { return cellsOf(ViewWorld()) == centred(gun, 36, 9); }));
    EXPECT_EQ(cellsOf(World()), centred(gun, 36, 9));
    EXPECT_EQ(Generation(), 0u);
    // Shown whole, as the FILE argument is: the pattern's middle at the view's middle pixel
    // (the gun's middle is at cell 5000 across and 5000.5 down).
    EXPECT_TRUE(display.WaitUntil([&] {
        app->boardWindow->Lock();
        const BPoint origin = app->lifeView->Bounds().LeftTop();
        app->boardWindow->Unlock();
        return origin == BPoint(75000 - 293, 75007 - 293);
    }));
    EXPECT_EQ(LastPath(), (Home() / "gun.rle").string());

    // One change of the history: Ctrl+Z gives back the board and its count as they were.
    ASSERT_TRUE(TypeKeyTo(Board(), 'z', B_CONTROL_KEY));
    EXPECT_TRUE(display.WaitUntil([&] { return cellsOf(ViewWorld()) == beforeOpen; }));
    EXPECT_EQ(cellsOf(World()), beforeOpen);
    EXPECT_EQ(Generation(), 1u);
}

TEST_F(PatternFilesTest, ARefusedFileChangesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"bad.rle", [](const fs::path& p) { std::ofstream(p) << "x = 3, y = 2\nbo$2bq!\n"; },
         "RLE line 2, column 6: unexpected 'q'"},
        // A FIFO that nobody writes: refused before it is opened, and no window waits.
        {"fifo.rle", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "is not a regular file"},
    };
    SetBoard(kGlider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Home() / c.name);
        OpenThroughPanel(Board(), c.name);
        const BMessenger alert = WaitForAlert();
        ASSERT_TRUE(alert.IsValid());
        const std::string text = AlertText(alert);
        EXPECT_EQ(text.rfind("Cannot open " + (Home() / c.name).string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(cellsOf(World()), kGlider);
        EXPECT_EQ(cellsOf(ViewWorld()), kGlider);
        ASSERT_TRUE(TypeKeyTo(alert, B_ESCAPE));
        ASSERT_TRUE(WaitUntilGone(alert));
    }
}

TEST_F(PatternFilesTest, ASaveAndAReopenGiveTheSameCells) {
    SetBoard(kGlider);
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    SaveAs(WaitForPanel(), "round");
    ASSERT_TRUE(display.WaitUntil([&] { return LastPath() == (Home() / "round.rle").string(); }));
    SetBoard(kBlinker);
    OpenThroughPanel(Board(), "round");
    // The glider's box is 3 by 3, from (10, 10): it comes back around the board's middle.
    Cells expected;
    for (auto [x, y] : kGlider)
        expected.insert({x - 10 + 4999, y - 10 + 4999});
    ASSERT_TRUE(display.WaitUntil([&] { return cellsOf(World()) == expected; }));
    EXPECT_EQ(cellsOf(ViewWorld()), expected);
}

// The desktop's own chooser, when the session bus has one.
TEST_F(PatternFilesTest, ThroughTheDesktopsChooserSaveWritesTheChosenFileAndACancelNothing) {
    test_support::PrivateBus bus(FAKE_PORTAL);
    ASSERT_TRUE(bus.IsValid()) << bus.Problem();
    platform::DesktopFileChooser::UseBus(bus.Address());
    SetBoard(kGlider);
    const std::string glider = CopiedText();

    bus.SetAnswer("cancel");
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    ASSERT_TRUE(display.WaitUntil([&] { return bus.Calls().size() == 1; }));
    // The cancel comes to the board window after the call: a Ctrl+S before it is not taken.
    ASSERT_TRUE(display.WaitUntil([&] { return !Choosing(); }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(fs::is_empty(Home()));
    EXPECT_TRUE(WindowsTitled(kSaveTitle).empty());
    EXPECT_NE(bus.Calls()[0].find("SaveFile parent= title=Save Pattern "), std::string::npos)
        << bus.Calls()[0];
    EXPECT_NE(bus.Calls()[0].find(" current_folder=" + Home().string() + "\\0"), std::string::npos);
    EXPECT_NE(bus.Calls()[0].find(" current_name=pattern.rle"), std::string::npos);

    bus.SetAnswer("choose " + (Home() / "from portal").string());
    ASSERT_TRUE(TypeKeyTo(Controls(), 's', B_CONTROL_KEY));
    EXPECT_TRUE(WaitForFile(Home() / "from portal.rle", glider));
    // The next Ctrl+S saves there without asking anybody.
    SetBoard(kBlinker);
    const std::string blinker = CopiedText();
    ASSERT_TRUE(TypeKeyTo(Board(), 's', B_CONTROL_KEY));
    EXPECT_TRUE(WaitForFile(Home() / "from portal.rle", blinker));
    EXPECT_EQ(bus.Calls().size(), 2u);

    // Ctrl+O asks for OpenFile with the pattern filters, and opens what is chosen.
    bus.SetAnswer("choose " + (Home() / "from portal.rle").string());
    ASSERT_TRUE(TypeKeyTo(Board(), 'o', B_CONTROL_KEY));
    Cells expected;
    for (auto [x, y] : kBlinker)
        expected.insert({x - 20 + 4999, y - 20 + 5000});
    EXPECT_TRUE(display.WaitUntil([&] { return cellsOf(World()) == expected; }));
    ASSERT_EQ(bus.Calls().size(), 3u);
    EXPECT_NE(bus.Calls()[2].find("OpenFile parent= title=Open Pattern "), std::string::npos);
    EXPECT_NE(bus.Calls()[2].find(" filters=Pattern files:*.rle,*.cells,*.lif,*.life,*.txt;"
                                  "All files:*"),
              std::string::npos)
        << bus.Calls()[2];
}

// The FILE argument: once it is read, the choosers start in its folder, and Ctrl+S still asks
// for a name, as the FILE may be in another format than the RLE a save writes. A FILE that
// could not be read leaves them in the home folder.
struct StartFileFolderCase {
    const char* name;
    bool readable;
};

class StartFileFolderTest : public PatternFilesTest,
                            public ::testing::WithParamInterface<StartFileFolderCase> {
protected:
    void SetUp() override {
        fs::create_directories(Home() / "patterns");
        if (GetParam().readable)
            std::ofstream(FilePath()) << "x = 3, y = 3\nbo$2bo$3o!\n";
        testing::internal::CaptureStderr();
        PatternFilesTest::SetUp();
    }
    void TearDown() override {
        PatternFilesTest::TearDown();
        testing::internal::GetCapturedStderr();
    }
    std::optional<std::string> StartFile() const override { return FilePath().string(); }
    fs::path FilePath() const { return Home() / "patterns" / "glider.rle"; }
};

TEST_P(StartFileFolderTest, TheChoosersStartInTheFoldersOfAFileArgumentThatWasRead) {
    const fs::path expected = GetParam().readable ? Home() / "patterns" : Home();
    if (GetParam().readable) {
        // The glider's top-left corner at (4999, 4999): placed, and its answer taken.
        ASSERT_TRUE(WaitUntilViewHolds(5000, 4999));
    } else {
        const BMessenger alert = WaitForAlert();
        ASSERT_TRUE(alert.IsValid());
        ASSERT_TRUE(TypeKeyTo(alert, B_ESCAPE));
        ASSERT_TRUE(WaitUntilGone(alert));
    }
    for (auto [key, modifiers, title] :
         {std::tuple{uint32('s'), uint32(B_CONTROL_KEY), kSaveTitle},
          std::tuple{uint32('o'), uint32(B_CONTROL_KEY), kOpenTitle}}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(TypeKeyTo(Board(), key, modifiers));
        const BMessenger panel = WaitForPanel(title);
        ASSERT_TRUE(panel.IsValid());
        EXPECT_EQ(TextOf(panel, "folder"), expected.string());
        ASSERT_TRUE(TypeKeyTo(panel, B_ESCAPE));
        ASSERT_TRUE(WaitUntilGone(panel));
        ASSERT_TRUE(display.WaitUntil([&] { return !Choosing(); }));
    }
    EXPECT_EQ(LastPath(), "");
}

INSTANTIATE_TEST_SUITE_P(FileArgument, StartFileFolderTest,
                         ::testing::Values(StartFileFolderCase{"read", true},
                                           StartFileFolderCase{"missing", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace system_test
