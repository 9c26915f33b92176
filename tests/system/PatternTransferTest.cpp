// SPDX-License-Identifier: MIT
// Patterns into and out of the board window: Ctrl+V at the pointer or at the top-left visible
// cell, also while the simulation runs; drops of files and text; refusals that change nothing
// and say why; Ctrl+C; and the FILE argument in the middle of the board.

#include "platform/app/AppDefs.h"
#include "platform/app/Clipboard.h"
#include "platform/interface/Alert.h"
#include "platform/interface/Button.h"
#include "tests/support/PipedInput.h"
#include "tests/support/TestFiles.h"
#include "tests/system/MoxcelTest.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace system_test {
namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";
// The glider, as pattern collections write it: live cells (1, 0), (2, 1), (0, 2), (1, 2), (2, 2).
constexpr const char* kGliderRle = "#N Glider\r\n#O someone\r\nx = 3, y = 3, rule = B3/S23\r\n"
                                   "bob$2bo$3o!\r\n";
const Cells kGlider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

Cells shifted(const Cells& cells, int dx, int dy) {
    Cells moved;
    for (auto [x, y] : cells)
        moved.insert({x + dx, y + dy});
    return moved;
}

Cells joined(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Lines of the output other than "MAKING ALIVE".
std::vector<std::string> otherLines(const std::string& output) {
    std::vector<std::string> others;
    for (const std::string& line : linesOf(output))
        if (line != kMakingAlive)
            others.push_back(line);
    return others;
}

class PatternTransferTest : public MoxcelTest {
protected:
    platform::MemoryClipboard& Clipboard() { return display.Server().ClipboardInMemory(); }

    void ScrollTo(BPoint origin) {
        app->boardWindow->Lock();
        app->lifeView->ScrollTo(origin);
        app->boardWindow->Unlock();
        EXPECT_TRUE(Settle());
    }

    // The screen point in the middle of the cell, at the scroll origin and zoom 15.
    static BPoint OnCell(int x, int y, BPoint origin = B_ORIGIN) {
        return kBoardOrigin + BPoint(float(x * 15 + 8), float(y * 15 + 8)) - origin;
    }

    // Types Ctrl+V into the board window with the pointer there; what it wrote meanwhile.
    std::string PasteWithPointerAt(BPoint screen) {
        display.MoveMouse(screen);
        EXPECT_TRUE(Settle());
        captureOutput();
        EXPECT_TRUE(display.TypeKey('v', B_CONTROL_KEY, app->boardWindow));
        EXPECT_TRUE(Settle());
        return capturedOutput();
    }

    // The texts of the alerts open now, oldest first.
    std::vector<std::string> AlertTexts() {
        std::vector<std::string> texts;
        for (const BMessenger& messenger : WindowsTitled(kAlertTitle)) {
            if (BWindow* window = LockWindow(messenger)) {
                if (auto* alert = dynamic_cast<BAlert*>(window))
                    texts.push_back(alert->Text());
                window->Unlock();
            }
        }
        return texts;
    }

    // Closes every alert open as a user does, with Escape.
    void CloseAlerts() {
        for (const BMessenger& alert : WindowsTitled(kAlertTitle)) {
            EXPECT_TRUE(TypeKeyTo(alert, B_ESCAPE));
            EXPECT_TRUE(WaitUntilGone(alert));
        }
    }

    void ExpectBoards(const Cells& cells) {
        EXPECT_EQ(cellsOf(World()), cells);
        EXPECT_EQ(cellsOf(ViewWorld()), cells);
    }

    // A file is placed once its reader has answered: waits until the board holds `cells` and
    // `alerts` alerts are open, then until the windows have caught up.
    bool WaitForFilePlaced(const Cells& cells, size_t alerts) {
        const bool placed = display.WaitUntil(
            [&] { return cellsOf(World()) == cells && AlertTexts().size() >= alerts; });
        return Settle() && placed;
    }
};

TEST_F(PatternTransferTest, PasteLandsAtThePointerOrAtTheTopLeftVisibleCell) {
    struct Case {
        const char* what;
        BPoint origin;
        BPoint pointer;
        int x, y;
    };
    const BPoint scrolled(150, 300); // cell (10, 20) at the view's top-left corner
    const Case cases[] = {
        {"over a cell", B_ORIGIN, OnCell(20, 30), 20, 30},
        {"over a cell, scrolled", scrolled, OnCell(14, 23, scrolled), 14, 23},
        {"on the grid line left of a cell", B_ORIGIN, kBoardOrigin + BPoint(45, 45), 2, 2},
        {"over the controls window", scrolled, BPoint(850, 400), 10, 20},
        {"over the board window's scroll bar", scrolled, kBoardOrigin + BPoint(592, 200), 10, 20},
    };
    Clipboard().SetText(kGliderRle);
    const Cells before = {{5, 5}, {40, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard(before);
        ScrollTo(c.origin);
        const std::string output = PasteWithPointerAt(c.pointer);

        const Cells placed = shifted(kGlider, c.x, c.y);
        ExpectBoards(joined(before, placed));
        for (const auto& [point, entry] : World())
            EXPECT_TRUE(entry.alive) << point.x << ", " << point.y;
        EXPECT_EQ(countLines(output, kMakingAlive), 2 * int(kGlider.size()));
        // One redraw of the whole view, which writes its rectangle with the grid lines on.
        const std::vector<std::string> others = otherLines(output);
        ASSERT_EQ(others.size(), 1u) << output;
        EXPECT_EQ(others[0].rfind("BRect(left ", 0), 0u) << others[0];
        const auto [x, y] = *placed.begin();
        EXPECT_TRUE(same_color(display.ScreenPixel(OnCell(x, y, c.origin)), kCellColor));
        EXPECT_TRUE(AlertTexts().empty());
    }
}

TEST_F(PatternTransferTest, PasteFillsTheGapsBetweenTheCellsThere) {
    // The board holds one colour of a checkerboard and the paste brings the other. The board
    // also holds (10000, 4), a cell on its right edge line made by the mouse, whose key is that
    // of (0, 5): the pasted (0, 5) finds that entry, as every other edit does. The paste's
    // 10 082 cells are placed in several batches, the last of them partly full.
    constexpr int kSide = 142;
    Cells before = {{10000, 4}}, square;
    std::string text;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            text += (x + y) % 2 == 1 ? 'O' : '.';
            if ((x + y) % 2 == 0)
                before.insert({x, y});
            square.insert({x, y});
        }
        text += '\n';
    }
    SetBoard(before);
    Clipboard().SetText(text);
    const std::string output = PasteWithPointerAt(OnCell(0, 0));

    Cells expected = joined(before, square);
    expected.erase({0, 5});
    ExpectBoards(expected);
    EXPECT_EQ(countLines(output, kMakingAlive), 2 * (kSide * kSide / 2));
    for (const auto& [point, entry] : ViewWorld())
        EXPECT_TRUE(entry.alive) << point.x << ", " << point.y;
}

TEST_F(PatternTransferTest, PasteWhileRunningAddsToTheRunningBoard) {
    // A block and a beehive: still lifes, which the generations keep as they are.
    Clipboard().SetText("x = 9, y = 3\n2o3b2o$2o2bo2bo$5b2o!");
    const Cells stillLifes = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {5, 0},
                              {6, 0}, {4, 1}, {7, 1}, {5, 2}, {6, 2}};
    ClickControl(app->startButton);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(WaitUntilPausing());
    const std::string output = PasteWithPointerAt(OnCell(30, 10));
    EXPECT_EQ(countLines(output, kMakingAlive), 2 * int(stillLifes.size()));
    EXPECT_NE(ComputeThreadInfo().state, B_THREAD_SUSPENDED) << "the simulation still runs";
    ClickControl(app->startButton);
    ASSERT_TRUE(Settle());
    ExpectBoards(shifted(stillLifes, 30, 10));
}

TEST_F(PatternTransferTest, AQuitDuringALargePasteStopsItAndEndsTheProgram) {
    // A million live cells: a placing long enough for the quit to meet it under way. The test
    // holds life_sem, so the placing waits for it after each batch in world, and lets it through
    // one batch at a time until viewWorld holds more than one; the quit then comes while the
    // placing waits to show its next batch.
    const std::string row = std::string(1000, 'O') + "\n";
    std::string text;
    for (int y = 0; y < 1000; ++y)
        text += row;
    Clipboard().SetText(text);
    display.MoveMouse(OnCell(0, 0));
    ASSERT_TRUE(Settle());
    captureOutput();
    HeldSemaphore life(life_sem);
    ASSERT_TRUE(display.TypeKey('v', B_CONTROL_KEY, app->boardWindow));
    // Only the board window's thread waits for life_sem here: in the placing once viewWorld
    // holds cells, since nothing but the placing puts them there.
    for (size_t firstShown = 0;;) {
        ASSERT_TRUE(WaitForWaiters(life_sem, 1));
        const size_t shown = app->lifeView->viewWorld.size();
        if (firstShown == 0)
            firstShown = shown;
        else if (shown > firstShown)
            break;
        life.Release();
        life.Acquire();
    }
    be_app->PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(display.WaitUntil([] { return quitting.load(); }));
    // The placing gives up without the batch it was waiting to show, and gives compute_sem back.
    ASSERT_TRUE(display.WaitUntil([] {
        int32 free = 0;
        get_sem_count(compute_sem, &free);
        return free == 1;
    }));
    const size_t shown = app->lifeView->viewWorld.size();
    acquire_sem(compute_sem);
    const size_t made = world.size();
    release_sem(compute_sem);
    EXPECT_LT(shown, made);
    life.Release();
    QuitApplication();

    // The program ended (a hang would be the watchdog's), and the quit stopped the placing:
    // part of the pasted cells, each alive, and a line for each in each board.
    const Board placed = World();
    EXPECT_EQ(placed.size(), made);
    EXPECT_LT(placed.size(), 1'000'000u);
    for (const auto& [point, entry] : placed) {
        EXPECT_TRUE(point.x >= 0 && point.x < 1000 && point.y >= 0 && point.y < 1000)
            << point.x << ", " << point.y;
        EXPECT_TRUE(entry.alive);
    }
    EXPECT_EQ(countLines(capturedOutput(), kMakingAlive), int(made + shown));
}

TEST_F(PatternTransferTest, RefusedPasteChangesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(platform::MemoryClipboard&)> offer;
        std::string alert;
    };
    std::string tooMany;
    for (int row = 0; row < 1001; ++row)
        tooMany += "1000o$";
    const Case cases[] = {
        {"an unreadable clipboard",
         [](platform::MemoryClipboard& clipboard) {
             clipboard.SetUnreadable("the program that holds the clipboard did not answer");
         },
         "Cannot paste: the program that holds the clipboard did not answer"},
        {"a bad run",
         [](platform::MemoryClipboard& clipboard) { clipboard.SetText("x = 3, y = 2\nbo$2bq!"); },
         "Cannot paste: RLE line 2, column 6: unexpected 'q'"},
        {"another rule",
         [](platform::MemoryClipboard& clipboard) {
             clipboard.SetText("x = 1, y = 1, rule = B36/S23\no!");
         },
         "Cannot paste: rule B36/S23 is not Conway's Life (B3/S23)"},
        {"too many cells",
         [&](platform::MemoryClipboard& clipboard) { clipboard.SetText(tooMany); },
         "Cannot paste: the pattern is too large: more than 1\u00a0000\u00a0000 live cells"},
        {"past the board's edge",
         [](platform::MemoryClipboard& clipboard) { clipboard.SetText("9990o!"); },
         "Cannot paste: placed there, the pattern would reach past the board's right edge "
         "(x = 10000)"},
    };
    const Cells before = {{5, 5}, {12, 30}};
    SetBoard(before);
    ASSERT_TRUE(Settle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.offer(Clipboard());
        EXPECT_EQ(PasteWithPointerAt(OnCell(20, 30)), "");
        ExpectBoards(before);
        EXPECT_EQ(AlertTexts(), std::vector<std::string>{c.alert});
        CloseAlerts();
    }
}

TEST_F(PatternTransferTest, DropsArePlacedAtTheirPoint) {
    testing_files::TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string glider = folder.Path() / "glider.rle";
    const std::string blinker = folder.Path() / "blinker.cells";
    const std::string block = folder.Path() / "block.rle";
    const std::string fifo = folder.Path() / "pattern.fifo";
    const std::string subfolder = folder.Path() / "patterns.d";
    std::ofstream(glider) << kGliderRle;
    std::ofstream(blinker) << "!Name: Blinker\nOOO\n";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(subfolder);
    // 10 000 cells: placed in several batches, the last of them partly full.
    Cells blockCells;
    {
        std::ofstream file(block);
        file << "x = 100, y = 100\n";
        for (int y = 0; y < 100; ++y) {
            file << "100o" << (y < 99 ? "$\n" : "!\n");
            for (int x = 0; x < 100; ++x)
                blockCells.insert({x, y});
        }
    }
    struct Case {
        const char* what;
        platform::DroppedItems items;
        Cells placed;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"a file", {{glider}, ""}, kGlider, {}},
        {"a file of 10 000 cells", {{block}, ""}, blockCells, {}},
        {"two files",
         {{blinker, glider}, ""},
         {{0, 0}, {1, 0}, {2, 0}},
         {"Only the first file dropped is placed; not placed: glider.rle"}},
        {"a file that is not there",
         {{folder.Path() / "gone.rle", blinker}, ""},
         {},
         {"Cannot place gone.rle: No such file or directory\n"
          "Only the first file dropped is placed; not placed: blinker.cells"}},
        // None of these is opened: a FIFO would hold up its reader, a device might do anything.
        {"a FIFO", {{fifo}, ""}, {}, {"Cannot place pattern.fifo: a FIFO is not a regular file"}},
        {"a character device",
         {{"/dev/zero"}, ""},
         {},
         {"Cannot place zero: a character device is not a regular file"}},
        {"a folder",
         {{subfolder}, ""},
         {},
         {"Cannot place patterns.d: a directory is not a regular file"}},
        {"text from a browser", {{}, "#Life 1.06\n0 0\n0 1\n0 2\n"}, {{0, 0}, {0, 1}, {0, 2}}, {}},
        {"text that is no pattern",
         {{}, "a glider"},
         {},
         {"Cannot place the dropped text: the text is not a pattern in RLE, plaintext or "
          "Life 1.06 format"}},
        {"a file of another machine",
         {{}, "", {{"file://far.example/tmp/g.rle", "far.example"}}},
         {},
         {"Cannot place file://far.example/tmp/g.rle: the file is on another machine, "
          "far.example"}},
        {"a file here and one of another machine",
         {{glider}, "", {{"file://far.example/tmp/g.rle", "far.example"}}},
         kGlider,
         {"Cannot place file://far.example/tmp/g.rle: the file is on another machine, "
          "far.example"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard({});
        ASSERT_TRUE(Settle());
        captureOutput();
        ASSERT_TRUE(display.Server().InjectDrop(OnCell(25, 12), c.items));
        EXPECT_TRUE(WaitForFilePlaced(shifted(c.placed, 25, 12), c.alerts.size()));
        const std::string output = capturedOutput();
        ExpectBoards(shifted(c.placed, 25, 12));
        EXPECT_EQ(countLines(output, kMakingAlive), 2 * int(c.placed.size()));
        EXPECT_EQ(AlertTexts(), c.alerts);
        CloseAlerts();
    }
}

TEST_F(PatternTransferTest, TheAlertOfADropOfThousandsOfFilesFitsOnTheScreen) {
    testing_files::TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string blinker = folder.Path() / "blinker.cells";
    std::ofstream(blinker) << "OOO\n";
    platform::DroppedItems items{{blinker}, ""};
    // Long names, cut in their middles.
    for (int i = 1; i < 5000; ++i)
        items.paths.push_back("/tmp/" + std::string(60, 'a') + "-" + std::to_string(i) + ".rle");
    ASSERT_TRUE(display.Server().InjectDrop(OnCell(8, 9), items));
    EXPECT_TRUE(WaitForFilePlaced({{8, 9}, {9, 9}, {10, 9}}, 1));
    std::string listed;
    for (int i = 1; i <= 10; ++i) {
        const std::string end = "-" + std::to_string(i) + ".rle";
        listed += (i == 1 ? "" : ", ") + std::string(19, 'a') + "\xe2\x80\xa6" +
                  std::string(20 - end.size(), 'a') + end;
    }
    EXPECT_EQ(AlertTexts(),
              std::vector<std::string>{"Only the first file dropped is placed; not placed: " +
                                       listed + ", \xe2\x80\xa6 and 4989 more"});
    const auto windows = display.Server().Windows();
    const auto alert = std::find_if(windows.begin(), windows.end(),
                                    [](const auto& window) { return window.title == kAlertTitle; });
    ASSERT_NE(alert, windows.end());
    const platform::IntRect screen = display.Server().ScreenFrame();
    EXPECT_TRUE(alert->frame.left >= screen.left && alert->frame.top >= screen.top &&
                alert->frame.right <= screen.right && alert->frame.bottom <= screen.bottom)
        << "the alert stands at " << alert->frame.left << ", " << alert->frame.top << " to "
        << alert->frame.right << ", " << alert->frame.bottom;
    CloseAlerts();
}

TEST_F(PatternTransferTest, ANewerPasteOrDropTakesThePlaceOfAPasteStillAwaited) {
    testing_files::TemporaryFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string blinker = folder.Path() / "blinker.cells";
    std::ofstream(blinker) << "OOO\n";
    struct Case {
        const char* what;
        // What comes after the paste at (20, 30), while its answer is held.
        std::function<void()> newer;
        Cells placed;
    };
    const Case cases[] = {
        {"a second paste",
         [&] {
             display.MoveMouse(OnCell(5, 6));
             ASSERT_TRUE(Settle());
             ASSERT_TRUE(display.TypeKey('v', B_CONTROL_KEY, app->boardWindow));
         },
         shifted(kGlider, 5, 6)},
        {"a dropped file",
         [&] {
             ASSERT_TRUE(display.Server().InjectDrop(OnCell(8, 9), {{blinker}, ""}));
         },
         {{8, 9}, {9, 9}, {10, 9}}},
    };
    Clipboard().SetText(kGliderRle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoard({});
        Clipboard().HoldAnswers(true);
        PasteWithPointerAt(OnCell(20, 30));
        c.newer();
        ASSERT_TRUE(Settle());
        // Both pastes' answers come now; a drop's file may have been placed already.
        Clipboard().HoldAnswers(false);
        EXPECT_TRUE(WaitForFilePlaced(c.placed, 0));
        ExpectBoards(c.placed);
        EXPECT_TRUE(AlertTexts().empty());
    }
}

TEST_F(PatternTransferTest, CopyPutsTheBoardOnTheClipboardAsRle) {
    struct Case {
        Cells board;
        const char* text;
        // 'C' is what Ctrl+C types with Caps Lock on.
        uint32 letter;
    };
    const Case cases[] = {
        {{}, "x = 0, y = 0, rule = B3/S23\n!\n", 'c'},
        {shifted(kGlider, 7, 300), "#CXRLE Pos=7,300\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n",
         'C'},
        // What a drag past the view's corner makes stays what the board holds.
        {{{-1, -2}, {3, -2}}, "#CXRLE Pos=-1,-2\nx = 5, y = 1, rule = B3/S23\no3bo!\n", 'c'},
    };
    for (const Case& c : cases) {
        SetBoard(c.board);
        ASSERT_TRUE(display.TypeKey(c.letter, B_CONTROL_KEY, app->boardWindow));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Clipboard().Text(), std::optional<std::string>(c.text));
    }
}

struct StartFileCase {
    const char* name;
    // The FILE argument: written with this text into a folder of the test's own when `text`
    // is given, else made there as a FIFO (for "FIFO"), else the path as it is.
    const char* file;
    const char* text;
    Cells board;
    // "FILE" stands for the argument.
    std::vector<std::string> alerts;
    std::string error;

    friend void PrintTo(const StartFileCase& c, std::ostream* out) { *out << c.name; }
};

std::string withFile(std::string text, const std::string& file) {
    for (size_t at; (at = text.find("FILE")) != std::string::npos;)
        text.replace(at, 4, file);
    return text;
}

class StartFileTest : public PatternTransferTest,
                      public ::testing::WithParamInterface<StartFileCase> {
protected:
    std::optional<std::string> StartFile() const override { return fPath; }

    void SetUp() override {
        const StartFileCase& c = GetParam();
        fPath = c.file;
        if (c.text != nullptr || fPath == "FIFO")
            fPath = (fFolder.Path() / c.file).string();
        if (c.text != nullptr) {
            std::ofstream(fPath) << c.text;
        } else if (std::string(c.file) == "FIFO") {
            ASSERT_EQ(mkfifo(fPath.c_str(), 0600), 0);
        }
        testing::internal::CaptureStderr();
        PatternTransferTest::SetUp();
    }

    testing_files::TemporaryFolder fFolder;
    std::string fPath;
};

TEST_P(StartFileTest, IsCentredOnTheBoardOrSaysWhyNot) {
    const StartFileCase& c = GetParam();
    EXPECT_TRUE(WaitForFilePlaced(c.board, c.alerts.size()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), withFile(c.error, fPath));
    ExpectBoards(c.board);
    std::vector<std::string> alerts;
    for (const std::string& alert : c.alerts)
        alerts.push_back(withFile(alert, fPath));
    EXPECT_EQ(AlertTexts(), alerts);
    CloseAlerts();
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartFileTest,
    ::testing::Values(
        // 3 x 3: its top-left at 5000 - 1 on both axes.
        StartFileCase{"glider", "glider.rle", kGliderRle, shifted(kGlider, 4999, 4999), {}, ""},
        // An alert keeps a number on one line; standard error keeps its plain spaces.
        StartFileCase{"too_wide",
                      "wide.rle",
                      "o9999bo!\n",
                      {},
                      {"Cannot open FILE: the pattern is too large: wider than 10\u00a0000 cells"},
                      "moxcel: FILE: the pattern is too large: wider than 10 000 cells\n"},
        StartFileCase{"unreadable",
                      "/nowhere/glider.rle",
                      nullptr,
                      {},
                      {"Cannot open FILE: No such file or directory"},
                      "moxcel: FILE: No such file or directory\n"},
        StartFileCase{"another_rule",
                      "highlife.rle",
                      "x = 1, y = 1, rule = B36/S23\no!\n",
                      {},
                      {"Cannot open FILE: rule B36/S23 is not Conway's Life (B3/S23)"},
                      "moxcel: FILE: rule B36/S23 is not Conway's Life (B3/S23)\n"},
        StartFileCase{"fifo",
                      "FIFO",
                      nullptr,
                      {},
                      {"Cannot open FILE: a FIFO is not a regular file"},
                      "moxcel: FILE: a FIFO is not a regular file\n"},
        StartFileCase{"character_device",
                      "/dev/null",
                      nullptr,
                      {},
                      {"Cannot open FILE: a character device is not a regular file"},
                      "moxcel: FILE: a character device is not a regular file\n"},
        StartFileCase{"folder",
                      "/",
                      nullptr,
                      {},
                      {"Cannot open FILE: a directory is not a regular file"},
                      "moxcel: FILE: a directory is not a regular file\n"}),
    [](const ::testing::TestParamInfo<StartFileCase>& param) { return param.param.name; });

// Standard input that stays open: the windows draw and take edits while it is read, and its
// pattern is placed once it ends.
class StandardInputStartFileTest : public PatternTransferTest {
protected:
    std::optional<std::string> StartFile() const override { return "-"; }

    test_support::PipedInput input;
};

TEST_F(StandardInputStartFileTest, TheWindowsGoOnWhileItIsReadAndItIsPlacedWhenItEnds) {
    input.Write("x = 3, y = 3, rule = B3/S23\nbo$2b");
    display.Click(OnCell(30, 2));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(same_color(display.ScreenPixel(OnCell(30, 2)), kCellColor)) << "not drawn";
    ExpectBoards({{30, 2}});

    input.Write("o$3o!\n");
    input.CloseWriteEnd();
    const Cells both = joined({{30, 2}}, shifted(kGlider, 4999, 4999));
    EXPECT_TRUE(WaitForFilePlaced(both, 0));
    ExpectBoards(both);
    EXPECT_TRUE(AlertTexts().empty());
}

} // namespace
} // namespace system_test
