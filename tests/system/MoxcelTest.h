// SPDX-License-Identifier: MIT
#pragma once

// System tests: the real application on the headless display, driven at screen coordinates as
// a user would. Each test runs in a process of its own (the application has process-wide
// globals), with a watchdog.

#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/Settings.h"
#include "engine/BoardProtocol.h"
#include "engine/World.h"
#include "platform/interface/Window.h"
#include "platform/testing/HeadlessDisplay.h"
#include "tests/support/BoardCells.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/Watchdog.h"
#include "view/LView.h"

#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

class BSlider;

namespace system_test {

using platform::testing::same_color;
using test_support::Cells;

inline constexpr rgb_color kCellColor = {115, 120, 184, 255};
inline constexpr rgb_color kBackground = {170, 170, 170, 255};
inline constexpr rgb_color kGridColor = {100, 100, 100, 255};
// The board view's top-left pixel on the screen.
inline constexpr BPoint kBoardOrigin(100, 100);

using test_support::cellsOf;
inline Board boardOf(const Cells& cells) {
    return test_support::boardOf<Board>(cells);
}
// The lines of captured standard output, and how many of them are exactly `line`.
std::vector<std::string> linesOf(const std::string& output);
int countLines(const std::string& output, const std::string& line);
inline const std::string kMakingAlive = "MAKING ALIVE";

// Holds a semaphore until released or destroyed, so that a failed assertion does not leave
// it held for the application's quit to wait on for ever.
class HeldSemaphore {
public:
    explicit HeldSemaphore(sem_id sem) : fSem(sem) { fHeld = acquire_sem(sem) == B_OK; }
    ~HeldSemaphore() { Release(); }
    HeldSemaphore(const HeldSemaphore&) = delete;
    HeldSemaphore& operator=(const HeldSemaphore&) = delete;

    void Release() {
        if (fHeld)
            release_sem(fSem);
        fHeld = false;
    }
    void Acquire() {
        if (!fHeld)
            fHeld = acquire_sem(fSem) == B_OK;
    }

private:
    sem_id fSem;
    bool fHeld = false;
};

class MoxcelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The FILE argument the application is given.
    virtual std::optional<std::string> StartFile() const { return std::nullopt; }
    // --info.
    virtual bool ShowReadoutAtStart() const { return false; }

    // Asks the application to quit, waits for its loop to end and deletes it.
    void QuitApplication();
    bool Settle() { return display.Settle(); }

    // What the boards hold, read under the lock that guards each.
    Board World();
    Board ViewWorld();
    // The generation counts of world and of the board shown, each read under its lock.
    std::uint64_t WorldCount();
    std::uint64_t ViewCount();
    // What the readout shows now (empty while hidden), read under the board window's lock.
    std::string ReadoutText();
    // Replaces world and viewWorld alike, as an edit would.
    void SetBoard(const Cells& cells);

    // A key typed to the board window, and the windows settled after it.
    bool TypeToBoard(uint32 key, uint32 modifiers = 0) {
        return display.TypeKey(key, modifiers, app->boardWindow) && Settle();
    }
    // The zoom slider's value, read with the controls window locked.
    int32 ZoomSliderValue();
    // The board view's scroll origin and scale, read with its window locked.
    BPoint ViewOrigin();
    BoardScale ViewScale();
    // Has the controls window show the board at `scale` with the board position `anchor` at
    // `at` in the view, as the board window's keys ask for it, and waits until it has.
    bool ShowAtScale(BoardScale scale, BPoint anchor, BPoint at = B_ORIGIN);

    // The screen point at the middle of a control, or of a board cell at the current zoom.
    BPoint CentreOf(BView* view);
    BPoint CellCentre(int x, int y);
    void ClickControl(BView* control) { display.Click(CentreOf(control)); }
    // Clicks along the slider, as a user would, until it shows the value; false if it never
    // does.
    bool SetSliderValue(BSlider* slider, int32 value);

    // The compute thread that Start and Stop drive.
    thread_id ComputeThread() { return app->controlsWindow->lifeThread; }
    thread_info ComputeThreadInfo();
    // Waits until the compute thread sleeps in its pause.
    bool WaitUntilPausing();

    // Waits until viewWorld holds the cell. Usable during a mouse gesture, which holds
    // compute_sem throughout but releases life_sem between its samples.
    bool WaitUntilViewHolds(int x, int y);
    // Waits until `count` threads wait for the semaphore (they may be in a timed loop, so the
    // count is watched rather than read once).
    bool WaitForWaiters(sem_id sem, int32 count);

    // The open windows of that title, oldest (and lowest) first; the application keeps no
    // pointer to its choosers and about boxes. Locks each window in turn, so it waits while
    // one is busy (the board window during a mouse gesture).
    std::vector<BMessenger> WindowsTitled(const char* title);
    // Clicks the panel's button and returns the window of that title it opened, the newest
    // (and topmost); a messenger to nothing if none opened.
    BMessenger OpenWindowWith(BView* button, const char* title);
    // Whether the window is open and not quitting.
    static bool IsOpen(const BMessenger& window);
    // Waits until the window has gone. Settle() may return while a window that quit is still
    // being destroyed on its own thread, so a closing is awaited apart.
    bool WaitUntilGone(const BMessenger& window);
    // A key typed to that window, whichever has the focus; false if the window has gone.
    bool TypeKeyTo(const BMessenger& window, uint32 key, uint32 modifiers = 0);
    // The window behind the messenger, locked, or null once it has gone; the caller unlocks it.
    static BWindow* LockWindow(const BMessenger& window);
    // The screen point at the middle of the view of that name in the window; (-1, -1) if the
    // window or the view is not there.
    BPoint CentreOfViewIn(const BMessenger& window, const char* viewName);

    Watchdog watchdog{60};
    platform::testing::HeadlessDisplay display;
    quindleApp* app = nullptr;
    std::thread appThread;
};

} // namespace system_test
