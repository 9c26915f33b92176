#pragma once

// System tests: the real application on the headless display, driven at screen coordinates as
// a user would. Each test runs in a process of its own (the application has process-wide
// globals), with a watchdog.

#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/Settings.h"
#include "engine/Semaphores.h"
#include "engine/World.h"
#include "platform/interface/Window.h"
#include "platform/interface/testing/HeadlessDisplay.h"
#include "tests/platform/app/Watchdog.h"
#include "view/LView.h"

#include <set>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace system_test {

using Cells = std::set<std::pair<int, int>>;
using platform::testing::same_color;

inline constexpr rgb_color kCellColor = {115, 120, 184, 255};
inline constexpr rgb_color kBackground = {170, 170, 170, 255};
inline constexpr rgb_color kGridColor = {100, 100, 100, 255};
// The board view's top-left pixel on the screen.
inline constexpr BPoint kBoardOrigin(100, 100);

Cells cellsOf(const Board& board);
Board boardOf(const Cells& cells);

class MoxcelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Asks the application to quit, waits for its loop to end and deletes it.
    void QuitApplication();
    bool Settle() { return display.Settle(); }

    // What the boards hold, read under the lock that guards each.
    Board World();
    Board ViewWorld();
    // Replaces world and viewWorld alike, as an edit would.
    void SetBoard(const Cells& cells);

    // The screen point at the middle of a control, or of a board cell at the current zoom.
    BPoint CentreOf(BView* view);
    BPoint CellCentre(int x, int y);
    void ClickControl(BView* control) { display.Click(CentreOf(control)); }

    // The compute thread that Start and Stop drive.
    thread_id ComputeThread() { return app->controlsWindow->lifeThread; }
    thread_info ComputeThreadInfo();
    // Waits until the compute thread sleeps in its pause.
    bool WaitUntilPausing();

    Watchdog watchdog{60};
    platform::testing::HeadlessDisplay display;
    quindleApp* app = nullptr;
    std::thread appThread;
};

} // namespace system_test
