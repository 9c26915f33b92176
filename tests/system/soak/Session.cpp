// SPDX-License-Identifier: MIT
#include "tests/system/soak/Session.h"

#include "app/LWindow.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/ScrollView.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Window.h"
#include "view/LView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace soak {

namespace {

// Wide: a full redraw of a crowded board under a sanitizer takes a while, a hang takes for ever.
constexpr bigtime_t kSettleBound = 30'000'000;

BRect onScreen(BView* view) {
    return view->ConvertToScreen(view->Bounds());
}

bool isOpen(platform::testing::HeadlessDisplay& display, platform::NativeWindowId id) {
    const auto windows = display.Server().Windows();
    return std::any_of(windows.begin(), windows.end(),
                       [id](const auto& window) { return window.id == id; });
}

} // namespace

Session::Session(platform::testing::HeadlessDisplay& display, quindleApp* app, uint64_t seed,
                 std::string reportDirectory)
    : fDisplay(display), fApp(app), fSeed(seed), fReportDirectory(std::move(reportDirectory)),
      fSequence(seed), fRandom(seed), fBoardWindowId(app->boardWindow->NativeWindow()),
      fControlsWindowId(app->controlsWindow->NativeWindow()) {
    ReadLayout();
}

// Each window is locked while its views are asked, and let go before the other is locked, so the
// two locks are never held together here. The rectangles are screen positions and hold only while
// the windows stay put.
void Session::ReadLayout() {
    fApp->boardWindow->Lock();
    fLayout.board = onScreen(fApp->lifeView);
    fLayout.horizontalBar = onScreen(fApp->scrollView->ScrollBar(B_HORIZONTAL));
    fLayout.verticalBar = onScreen(fApp->scrollView->ScrollBar(B_VERTICAL));
    fApp->boardWindow->Unlock();

    fApp->controlsWindow->Lock();
    fLayout.gridBox = onScreen(fApp->gridBox);
    fLayout.zoomSlider = onScreen(fApp->zoomSlider);
    fLayout.speedSlider = onScreen(fApp->speedSlider);
    fLayout.backColor = onScreen(fApp->backColor);
    fLayout.frontColor = onScreen(fApp->frontColor);
    fLayout.about = onScreen(fApp->aboutButton);
    fLayout.special = onScreen(fApp->specialButton);
    fLayout.random = onScreen(fApp->randomButton);
    fLayout.kill = onScreen(fApp->killButton);
    fLayout.start = onScreen(fApp->startButton);
    fApp->controlsWindow->Unlock();
}

// A fresh seed per action keeps the number of draws in one from shifting the next.
// ScrollActions::DragThumb, for one, draws differently when it finds no thumb.
void Session::NextAction() {
    fRandom.seed(fSequence());
}

// Both ends can come up, and low must not exceed high.
int Session::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(fRandom);
}

float Session::Between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(fRandom);
}

bool Session::Chance(double probability) {
    return std::bernoulli_distribution(probability)(fRandom);
}

BPoint Session::PointIn(const BRect& rect) {
    // Whole pixels, as a pointer gives them.
    return BPoint(float(Between(int(rect.left), int(rect.right))),
                  float(Between(int(rect.top), int(rect.bottom))));
}

void Session::Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Session::Settle() {
    if (!fDisplay.Settle(kSettleBound))
        Fail("the windows did not answer within 30 s");
    // A dropped file comes from a reading thread of its own: settled is once the board window
    // has taken its answer too.
    const BMessenger board(fApp->boardWindow);
    const bool read = platform::testing::HeadlessDisplay::WaitUntil(
        [&] {
            BWindow* window = platform::testing::HeadlessDisplay::LockWindow(board);
            const bool awaited = window != nullptr && fApp->pendingTransfer.droppedFile.IsSet();
            if (window != nullptr)
                window->Unlock();
            return !awaited;
        },
        kSettleBound);
    if (!read)
        Fail("a dropped file was not read within 30 s");
    if (!fDisplay.Settle(kSettleBound))
        Fail("the windows did not answer within 30 s");
    if (!isOpen(fDisplay, fBoardWindowId) || !isOpen(fDisplay, fControlsWindowId))
        Fail("a main window closed by itself");
}

// Does not return, so callers need no path for a failed check. The seed and the latest actions are
// printed before the screen is saved, so they are out even if saving fails.
void Session::Fail(const std::string& what) {
    const std::string picture = fReportDirectory + "/soak-failure.png";
    std::fprintf(stderr,
                 "soak: %s\n  seed %llu (replay with MOXCEL_SOAK_SEED=%llu), after %lld "
                 "actions; the latest:\n",
                 what.c_str(), static_cast<unsigned long long>(fSeed),
                 static_cast<unsigned long long>(fSeed), static_cast<long long>(fLog.Count()));
    fLog.WriteRecent(stderr);
    if (fDisplay.SaveScreen(picture.c_str()) == B_OK)
        std::fprintf(stderr, "  the screen: %s\n", picture.c_str());
    std::fflush(stderr);
    // Ends at once, without destructors or exit handlers, which could wait on a window that no
    // longer answers.
    std::_Exit(EXIT_FAILURE);
}

// Goes by the button's label, which reads "Stop" while the simulation runs. The comparison is done
// under the window's lock, so the label cannot be changed under it by code that holds that lock.
bool Session::SimulationRunning() {
    fApp->controlsWindow->Lock();
    const bool running = std::string(fApp->startButton->Label()) == "Stop";
    fApp->controlsWindow->Unlock();
    return running;
}

} // namespace soak
