// SPDX-License-Identifier: MIT
#include "tests/e2e/MoxcelE2eTest.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

constexpr std::chrono::milliseconds kPollPause{50};

bool installed(const char* tool) {
    return test_support::run_command(std::string("command -v ") + tool + " >/dev/null 2>&1")
               .status == 0;
}

// A parameterized suite's name contains slashes, which would make nested folders:
// Desktops/MoxcelOnDesktopTest becomes Desktops_MoxcelOnDesktopTest.
std::string testFolderName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return name;
}

// The ids of the shown windows whose title is exactly `title`.
std::string shownWindows(const std::string& title) {
    // Without the anchors, "Moxcel" would also match "Moxcel Controls". The title is placed in a
    // quoted regular expression, so it must hold no quote or pattern characters.
    return test_support::run_command("xdotool search --onlyvisible --name '^" + title +
                                     "$' 2>/dev/null")
        .output;
}

// The board and the panel are drawn: the board's corner (a grid line, or the background when a
// FILE has moved the view) and the Start button's edge, each logical pixel `scale` screen
// pixels across.
bool startedUp(const platform::PixelBuffer& shot, int scale) {
    auto at = [&](ScreenPoint logical) {
        return shot.Pixel(logical.x * scale, logical.y * scale) & 0xffffff;
    };
    const uint32 corner = at({kBoardLeft, kBoardTop});
    return (corner == kGridPixel || corner == kBackgroundPixel) &&
           at(onPanel(5, 5)) == kPanelPixel && at(onPanel(15, 575)) != kPanelPixel;
}

} // namespace

// The skips come before the artifacts path is set, and TearDown relies on that to know there is
// nothing to tidy.
void MoxcelE2eTest::SetUp() {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (!installed(tool))
            GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, "
                         << "imagemagick); skipping the end-to-end tests";
    }
    if (WithWindowManager() && !test_support::XvfbDisplay::HasWindowManager())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox); skipping";
    artifacts = std::string(E2E_ARTIFACTS_DIR) + "/" + testFolderName();
    // A failed run keeps its folder, so old screenshots are cleared before new ones are taken.
    std::filesystem::remove_all(artifacts);
    std::filesystem::create_directories(artifacts);

    // Set before the program starts, so that a hang during startup is caught too.
    fWatchdog = std::make_unique<Watchdog>(std::chrono::seconds(120),
                                           "its screenshots are in " + artifacts);
    camera = std::make_unique<ScreenCamera>(artifacts);
    // Stays last: a fatal assertion inside it returns from StartProgram only, and anything after
    // this call would still run.
    StartProgram();
}

void MoxcelE2eTest::StartProgram() {
    std::string reason;
    const int scale = DeviceScale();
    xvfb.reset(test_support::XvfbDisplay::Start(&reason, 1024 * scale, 768 * scale));
    ASSERT_TRUE(xvfb) << reason;
    if (WithWindowManager()) {
        ASSERT_TRUE(xvfb->StartWindowManager(&reason)) << reason;
    }
    BeforeProgramStarts();
    test_support::ChildProcess::Options options;
    options.program = MOXCEL_PROGRAM;
    options.outputPath = artifacts + "/moxcel.stdout";
    options.errorPath = artifacts + "/moxcel.stderr";
    options.arguments = ProgramArguments();
    options.inputFd = ProgramInput();
    options.outputFd = ProgramOutput();
    options.environment = ProgramEnvironment();
    moxcel = test_support::ChildProcess::Start(options, &reason);
    ASSERT_TRUE(moxcel) << reason;
    ASSERT_NE(WaitForWindow(kBoardTitle), 0u)
        << "the board window never showed; stderr: " << ErrorOutput();
    ASSERT_NE(WaitForWindow(kControlsTitle), 0u) << "the controls window never showed";
    ASSERT_TRUE(WaitForScreen("started", [scale](const platform::PixelBuffer& shot) {
        return startedUp(shot, scale);
    })) << "the windows were never drawn";
}

void MoxcelE2eTest::TearDown() {
    // The program goes first, while its X server still stands and before its output files are
    // removed.
    moxcel.reset();
    if (artifacts.empty())
        return;
    if (HasFailure())
        std::cout << "end-to-end artifacts (screenshots, the program's output): " << artifacts
                  << std::endl;
    else
        std::filesystem::remove_all(artifacts);
    // Released last, so the clean-up above is still under the time limit.
    fWatchdog.reset();
}

void MoxcelE2eTest::ClickCells(const Cells& cells, int button) {
    for (Cell cell : cells)
        Click(onCell(cell), button);
}

void MoxcelE2eTest::ExpectWindowsAtTheirFrames() {
    struct Expected {
        const char* title;
        test_support::XvfbDisplay::Geometry geometry;
    };
    const int s = DeviceScale();
    const Expected windows[] = {
        {kBoardTitle, {100 * s, 100 * s, 601 * s, 601 * s}},
        {kControlsTitle, {750 * s, 100 * s, 201 * s, 601 * s}},
    };
    for (const Expected& e : windows) {
        SCOPED_TRACE(e.title);
        auto geometry = xvfb->WindowGeometry(xvfb->FindWindow(e.title));
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->x, e.geometry.x);
        EXPECT_EQ(geometry->y, e.geometry.y);
        EXPECT_EQ(geometry->width, e.geometry.width);
        EXPECT_EQ(geometry->height, e.geometry.height);
    }
}

// A missing screenshot is a non-fatal failure, so the caller goes on; the blank picture has the
// screen's size and keeps its pixel reads in range.
platform::PixelBuffer MoxcelE2eTest::Shot(const std::string& label) {
    std::optional<platform::PixelBuffer> shot = camera->Take(label);
    EXPECT_TRUE(shot) << "no screenshot " << camera->PathOf(label);
    return shot ? std::move(*shot) : platform::PixelBuffer(1024, 768);
}

bool MoxcelE2eTest::WaitForScreen(const std::string& label,
                                  const std::function<bool(const platform::PixelBuffer&)>& done,
                                  platform::PixelBuffer* last, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        std::optional<platform::PixelBuffer> shot = camera->Take(label);
        // The shot is judged before it is moved into *last; the other order would hand an emptied
        // buffer to the condition.
        bool reached = shot && done(*shot);
        if (shot && last)
            *last = std::move(*shot);
        if (reached)
            return true;
        // Checked after the shot, so the screen is tried at least once and a late success still
        // counts. When no shot could be taken, *last stays untouched.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kPollPause);
    }
}

std::string MoxcelE2eTest::WaitForBoard(const std::string& label, const Cells& cells,
                                        BoardLayout layout) {
    // Overwritten by each shot judged, so after a timeout it describes the latest one.
    std::string differences;
    WaitForScreen(label, [&](const platform::PixelBuffer& shot) {
        differences = boardDifferences(shot, cells, layout);
        return differences.empty();
    });
    return differences;
}

unsigned long MoxcelE2eTest::WaitForWindow(const std::string& title, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        std::istringstream ids(shownWindows(title));
        unsigned long id = 0;
        if (ids >> id)
            return id;
        if (std::chrono::steady_clock::now() > deadline)
            return 0;
        std::this_thread::sleep_for(kPollPause);
    }
}

bool MoxcelE2eTest::WaitUntilClosed(const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (!shownWindows(title).empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kPollPause);
    }
    return true;
}

void MoxcelE2eTest::SendCloseBox(const std::string& title) {
    // Looks once without waiting, so the window must already be there.
    unsigned long window = xvfb->FindWindow(title);
    ASSERT_NE(window, 0u) << "no window titled " << title;
    xvfb->SendDeleteWindow(window);
}

std::optional<int> MoxcelE2eTest::WaitForExit(std::chrono::seconds bound) {
    return moxcel->WaitForExit(bound);
}

// Reads the file anew on each call, so later output is seen. The path must match the errorPath
// given in StartProgram; a file that cannot be opened gives an empty string.
std::string MoxcelE2eTest::ErrorOutput() const {
    std::ifstream file(artifacts + "/moxcel.stderr");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace e2e
