// SPDX-License-Identifier: MIT
// Saving from the real program, with and without a window manager: Ctrl+S through Moxcel's own
// file panel writes what Ctrl+C copies, Escape gives up, and with the desktop's chooser (the
// tests' fake portal on a bus of the test's own) the chooser stands over the board window.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Xclip.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveTitle = "Save Pattern";
constexpr const char* kOpenTitle = "Open Pattern";
// The gun's cells from its top-left, row by row.
const Cells kGosperGunCells = {
    {24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2}, {35, 2},
    {11, 3}, {15, 3}, {20, 3}, {21, 3}, {34, 3}, {35, 3}, {0, 4},  {1, 4},  {10, 4},
    {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5}, {14, 5}, {16, 5}, {17, 5},
    {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6}, {11, 7}, {15, 7}, {12, 8}, {13, 8}};
const Cells kGlider = {{4, 3}, {5, 4}, {3, 5}, {4, 5}, {5, 5}};

std::string readFile(const fs::path& path) {
    const std::vector<uint8> bytes = testing_files::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Polls the file until it holds something, within the wide bound.
std::string waitForFile(const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(path) && fs::file_size(path) > 0)
            return readFile(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

class PatternFilesE2eTest : public MoxcelOnDesktopTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fHome.IsValid());
        fOldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        setenv("HOME", fHome.Path().c_str(), 1);
        // No session bus unless the test starts one: the desktop's chooser is never reached.
        setenv("DBUS_SESSION_BUS_ADDRESS", BusAddress().c_str(), 1);
        MoxcelOnDesktopTest::SetUp();
    }
    void TearDown() override {
        MoxcelOnDesktopTest::TearDown();
        setenv("HOME", fOldHome.c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    virtual std::string BusAddress() { return ""; }

    // What Ctrl+C puts on the clipboard, read back with xclip.
    std::string Copied() {
        EXPECT_TRUE(pressKeys(onCell({20, 20}), "ctrl+c"));
        const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
        std::optional<std::string> copied;
        do {
            copied = test_support::Xclip::Read();
        } while ((!copied || copied->empty()) && std::chrono::steady_clock::now() < deadline);
        return copied.value_or("");
    }

    const fs::path& Home() const { return fHome.Path(); }
    // The files in the home folder, which the window manager may use for its own folders.
    std::vector<std::string> PatternFiles() const {
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(Home()))
            if (entry.is_regular_file())
                files.push_back(entry.path().filename().string());
        return files;
    }

private:
    testing_files::TemporaryFolder fHome;
    std::string fOldHome;
};

TEST_P(PatternFilesE2eTest, CtrlSThroughTheFilePanelSavesWhatCtrlCCopies) {
    if (!test_support::Xclip::IsInstalled())
        GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
    ClickCells(kGlider);
    EXPECT_EQ(WaitForBoard("drawn", kGlider), "");
    ASSERT_TRUE(pressKeys(onCell({20, 20}), "ctrl+s"));
    ASSERT_NE(WaitForWindow(kSaveTitle), 0ul) << ErrorOutput();
    Shot("save panel");
    // The name field has the keyboard, with "pattern" selected; Shift types the symbols its
    // keys show.
    ASSERT_TRUE(typeKeys("g l i d e r shift+1 shift+minus 2 Return"));
    const std::string saved = waitForFile(Home() / "glider!_2.rle");
    EXPECT_TRUE(WaitUntilClosed(kSaveTitle));
    EXPECT_FALSE(saved.empty()) << ErrorOutput();
    EXPECT_EQ(saved, Copied());
    EXPECT_EQ(saved.rfind("#CXRLE Pos=3,3\nx = 3, y = 3, rule = B3/S23\n", 0), 0u) << saved;
}

TEST_P(PatternFilesE2eTest, CtrlOThroughTheFilePanelOpensTheGosperGunInTheBoardsMiddle) {
    std::ofstream(Home() / "gosper-gun.rle")
        << "#N Gosper glider gun\nx = 36, y = 9, rule = B3/S23\n24bo$22bobo$12b2o6b2o12b2o$"
           "11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n";
    ClickCells(kGlider);
    EXPECT_EQ(WaitForBoard("drawn", kGlider), "");
    ASSERT_TRUE(pressKeys(onCell({20, 20}), "ctrl+o"));
    ASSERT_NE(WaitForWindow(kOpenTitle), 0ul) << ErrorOutput();
    Shot("open panel");
    // The list has the keyboard: the file's first letters mark it, Enter opens it.
    ASSERT_TRUE(typeKeys("g o s"));
    Shot("marked");
    ASSERT_TRUE(typeKeys("Return"));
    EXPECT_TRUE(WaitUntilClosed(kOpenTitle));
    // The gun, 36 by 9, has its top-left at (4982, 4996) and its middle, (5000, 5000.5) in
    // cells, at the view's middle pixel, 293; the glider drawn before is gone.
    Cells expected;
    for (const Cell& cell : kGosperGunCells)
        expected.insert({cell.first + 4982, cell.second + 4996});
    const BoardLayout centred{.originX = 75000 - 293, .originY = 75007 - 293};
    EXPECT_EQ(WaitForBoard("opened", expected, centred), "") << ErrorOutput();
}

TEST_P(PatternFilesE2eTest, EscapeClosesThePanelAndSavesNothing) {
    ASSERT_TRUE(pressKeys(onCell({20, 20}), "ctrl+shift+s"));
    ASSERT_NE(WaitForWindow(kSaveTitle), 0ul) << ErrorOutput();
    ASSERT_TRUE(typeKeys("Escape"));
    EXPECT_TRUE(WaitUntilClosed(kSaveTitle));
    EXPECT_TRUE(PatternFiles().empty());
    // The board window works on: Ctrl+S asks again.
    ASSERT_TRUE(pressKeys(onCell({20, 20}), "ctrl+s"));
    EXPECT_NE(WaitForWindow(kSaveTitle), 0ul);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PatternFilesE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

// The same program when the session bus offers the desktop's file chooser.
class PortalE2eTest : public PatternFilesE2eTest {
protected:
    std::string BusAddress() override {
        fBus = std::make_unique<test_support::PrivateBus>(FAKE_PORTAL);
        return fBus->IsValid() ? fBus->Address() : "";
    }
    std::unique_ptr<test_support::PrivateBus> fBus;
};

TEST_P(PortalE2eTest, CtrlSAndCtrlOAskTheDesktopsChooserOverTheBoardWindow) {
    ASSERT_TRUE(fBus && fBus->IsValid()) << (fBus ? fBus->Problem() : "");
    ClickCells(kGlider);
    EXPECT_EQ(WaitForBoard("drawn", kGlider), "");
    fBus->SetAnswer("choose " + (Home() / "chosen").string());
    ASSERT_TRUE(pressKeys(onCell({20, 20}), "ctrl+s"));
    const std::string saved = waitForFile(Home() / "chosen.rle");
    EXPECT_EQ(saved.rfind("#CXRLE Pos=3,3\n", 0), 0u) << saved << ErrorOutput();
    ASSERT_EQ(fBus->Calls().size(), 1u);
    char parent[32];
    std::snprintf(parent, sizeof parent, "parent=x11:%lx ", WaitForWindow(kBoardTitle));
    EXPECT_NE(fBus->Calls()[0].find(std::string("SaveFile ") + parent), std::string::npos)
        << fBus->Calls()[0];
    // Our own panel never showed.
    EXPECT_TRUE(WaitUntilClosed(kSaveTitle));

    // Ctrl+O opens the file the desktop's chooser names: the glider, 3 by 3, comes back with its
    // top-left at (4999, 4999) and its middle at the view's middle pixel.
    fBus->SetAnswer("choose " + (Home() / "chosen.rle").string());
    ASSERT_TRUE(pressKeys(onCell({20, 20}), "ctrl+o"));
    const BoardLayout centred{.originX = 75007 - 293, .originY = 75007 - 293};
    EXPECT_EQ(WaitForBoard("opened",
                           {{5000, 4999}, {5001, 5000}, {4999, 5001}, {5000, 5001}, {5001, 5001}},
                           centred),
              "");
    ASSERT_EQ(fBus->Calls().size(), 2u);
    EXPECT_EQ(fBus->Calls()[1].rfind(std::string("OpenFile ") + parent, 0), 0u) << fBus->Calls()[1];
    EXPECT_TRUE(WaitUntilClosed(kOpenTitle));
}

INSTANTIATE_TEST_SUITE_P(Desktops, PortalE2eTest,
                         ::testing::Values(test_support::Desktop::Bare,
                                           test_support::Desktop::Openbox),
                         desktopName);

} // namespace
} // namespace e2e
