// SPDX-License-Identifier: MIT
#pragma once

// The end-to-end tests' fixture: an Xvfb of the test's own (1024 x 768 x 24, no window manager
// unless the test asks for openbox; a window's content pixel (0, 0) is the screen pixel at its
// frame's left top either way), the real moxcel started on it, and a person's hands and eyes:
// xdotool and screenshots.
//
// Every screenshot and the program's standard output and error go to
// e2e-artifacts/<suite>.<test>/ in the build folder; the folder is removed when the test passes
// and kept, with its path printed, when it fails or hangs. Each test runs in a process of its
// own with a watchdog. The test's thread only.

#include "tests/e2e/BoardPicture.h"
#include "tests/e2e/ScreenCamera.h"
#include "tests/e2e/UserInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Watchdog.h"
#include "tests/support/XvfbDisplay.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {

inline constexpr const char* kBoardTitle = "Moxcel";
inline constexpr const char* kControlsTitle = "Moxcel Controls";
inline constexpr const char* kChooserTitle = "Moxcel Pattern Select";
inline constexpr const char* kAboutTitle = "About Moxcel";
inline constexpr uint32 kPanelPixel = 0xD8D8D8; // 216, 216, 216

// Wide bounds that turn a program that never gets there into a failure, not timings.
inline constexpr std::chrono::seconds kWaitBound{15};
inline constexpr std::chrono::seconds kQuitBound{10};

// Where the panel's parts are on the screen: the controls window's content starts at (750, 100).
inline ScreenPoint onPanel(int x, int y) {
    return {750 + x, 100 + y};
}
// The middle of the panel control whose frame is (left, top, right, bottom).
inline ScreenPoint panelMiddle(int left, int top, int right, int bottom) {
    return onPanel((left + right) / 2, (top + bottom) / 2);
}
// The zoom slider's frame starts at panel (15, 40); its bar's middle row lies 22 pixels down,
// under the label's line. The thumb's centre runs from x 20 (zoom 5) to x 180 (zoom 25).
inline ScreenPoint zoomBarAt(int zoom) {
    return onPanel(20 + (zoom - 5) * 8, 62);
}
// The Start/Stop button, and its frame on the screen.
inline const ScreenPoint kStartButton = panelMiddle(15, 560, 185, 590);
inline const platform::IntRect kStartButtonFrame =
    platform::IntRect{15, 560, 185, 590}.Offset(750, 100);
// The speed slider's bar: its frame starts at panel (15, 85), the bar's middle row 22 below;
// speed 9 is at its right end.
inline const ScreenPoint kSpeedNine = onPanel(180, 107);
// The middle of a board cell.
inline ScreenPoint onCell(Cell cell, int zoom = 15) {
    return {kBoardLeft + cell.first * zoom + zoom / 2, kBoardTop + cell.second * zoom + zoom / 2};
}

class MoxcelE2eTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "NAME=value" entries for the program's environment, over the test's own.
    virtual std::vector<std::string> ProgramEnvironment() const { return {}; }
    // Whether openbox manages the screen before the program starts.
    virtual bool WithWindowManager() const { return false; }
    // The program's arguments.
    virtual std::vector<std::string> ProgramArguments() const { return {}; }
    // The program's standard input, or -1 for the test's own.
    virtual int ProgramInput() const { return -1; }
    // The program's standard output, or -1 for the file among the artifacts.
    virtual int ProgramOutput() const { return -1; }
    // The device scale the program is expected to choose: the screen is that many times
    // 1024 x 768, and the start is awaited at that many times the usual places.
    virtual int DeviceScale() const { return 1; }
    // Runs once the X server (and openbox) runs, before the program starts.
    virtual void BeforeProgramStarts() {}

    void Click(ScreenPoint where, int button = 1) { ASSERT_TRUE(click(where, button)); }
    void ClickCells(const Cells& cells, int button = 1);

    // A screenshot; fails the test when none can be taken.
    platform::PixelBuffer Shot(const std::string& label);
    // The board window's and the controls window's content areas stand at their frames (at
    // the device scale times their frames).
    void ExpectWindowsAtTheirFrames();
    // Takes screenshots under `label` until `done` holds for one; false when it never does
    // within `bound`. The last screenshot goes to *last.
    bool WaitForScreen(const std::string& label,
                       const std::function<bool(const platform::PixelBuffer&)>& done,
                       platform::PixelBuffer* last = nullptr,
                       std::chrono::seconds bound = kWaitBound);
    // Waits until the board shows exactly these cells; what still differs when it never does.
    std::string WaitForBoard(const std::string& label, const Cells& cells, BoardLayout layout = {});

    // The X window with exactly this title once it is shown, or 0.
    unsigned long WaitForWindow(const std::string& title, std::chrono::seconds bound = kWaitBound);
    // True once no window with this title is shown.
    bool WaitUntilClosed(const std::string& title);
    // What a window manager sends when the user clicks the window's close box.
    void SendCloseBox(const std::string& title);
    std::optional<int> WaitForExit(std::chrono::seconds bound = kQuitBound);
    // What the program wrote on standard error so far.
    std::string ErrorOutput() const;

    std::string artifacts;
    std::unique_ptr<test_support::XvfbDisplay> xvfb;
    std::unique_ptr<test_support::ChildProcess> moxcel;
    std::unique_ptr<ScreenCamera> camera;

private:
    // Starts Xvfb and the program and waits until both windows show.
    void StartProgram();

    std::unique_ptr<Watchdog> fWatchdog;
};

// The same tests with and without a window manager.
class MoxcelOnDesktopTest : public MoxcelE2eTest,
                            public ::testing::WithParamInterface<test_support::Desktop> {
protected:
    bool WithWindowManager() const override { return GetParam() == test_support::Desktop::Openbox; }
};

inline std::string desktopName(const ::testing::TestParamInfo<test_support::Desktop>& info) {
    return test_support::desktop_label(info.param);
}

} // namespace e2e
