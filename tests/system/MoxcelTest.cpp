// SPDX-License-Identifier: MIT
#include "tests/system/MoxcelTest.h"

#include "app/Commands.h"
#include "engine/BoardProtocol.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Slider.h"
#include "platform/kernel/Kernel.h"

#include <sstream>

namespace system_test {

// A newline at the end adds no empty last line, and empty output gives no lines, but blank lines
// in between are kept.
std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

int countLines(const std::string& output, const std::string& line) {
    int count = 0;
    for (const std::string& each : linesOf(output))
        count += each == line ? 1 : 0;
    return count;
}

void MoxcelTest::SetUp() {
    app = new quindleApp(StartFile(), ShowReadoutAtStart());
    appThread = std::thread([this] { app->Run(); });
    // Both of the application's windows; an alert about the FILE argument may follow them.
    ASSERT_TRUE(display.WaitUntil([this] { return display.Server().Windows().size() >= 2; }));
    ASSERT_TRUE(Settle());
}

void MoxcelTest::TearDown() {
    QuitApplication();
}

void MoxcelTest::QuitApplication() {
    if (app == nullptr)
        return;
    // The loop must have ended before the delete, as Run still uses the object on appThread. The
    // null left behind turns TearDown's call into a no-op after a test that quit by itself.
    be_app->PostMessage(B_QUIT_REQUESTED);
    appThread.join();
    delete app;
    app = nullptr;
}

Board MoxcelTest::World() {
    // Waits for a mouse gesture to finish, since that holds compute_sem throughout; a test that
    // looks at a board during a drag uses ViewWorld.
    acquire_sem(compute_sem);
    Board copy = world;
    release_sem(compute_sem);
    return copy;
}

Board MoxcelTest::ViewWorld() {
    acquire_sem(life_sem);
    Board copy = app->lifeView->viewWorld;
    release_sem(life_sem);
    return copy;
}

std::uint64_t MoxcelTest::WorldCount() {
    HeldSemaphore held(compute_sem);
    return worldGeneration;
}

std::uint64_t MoxcelTest::ViewCount() {
    HeldSemaphore held(life_sem);
    return app->lifeView->viewGeneration;
}

std::string MoxcelTest::ReadoutText() {
    app->boardWindow->Lock();
    const std::string text = app->lifeView->ReadoutText();
    app->boardWindow->Unlock();
    return text;
}

void MoxcelTest::SetBoard(const Cells& cells) {
    // Holding compute_sem across both assignments keeps a generation from starting between them. A
    // gesture too takes life_sem while it holds compute_sem, so the opposite order here could
    // deadlock.
    acquire_sem(compute_sem);
    world = boardOf(cells);
    acquire_sem(life_sem);
    app->lifeView->viewWorld = boardOf(cells);
    release_sem(life_sem);
    app->lifeView->Invalidate();
    release_sem(compute_sem);
}

int32 MoxcelTest::ZoomSliderValue() {
    app->controlsWindow->Lock();
    const int32 value = app->zoomSlider->Value();
    app->controlsWindow->Unlock();
    return value;
}

BPoint MoxcelTest::ViewOrigin() {
    app->boardWindow->Lock();
    const BPoint origin = app->lifeView->Bounds().LeftTop();
    app->boardWindow->Unlock();
    return origin;
}

BoardScale MoxcelTest::ViewScale() {
    app->boardWindow->Lock();
    const BoardScale scale = app->lifeView->Scale();
    app->boardWindow->Unlock();
    return scale;
}

bool MoxcelTest::ShowAtScale(BoardScale scale, BPoint anchor, BPoint at) {
    BMessage change(kScaleCommand);
    change.AddInt32("pixels", scale.pixels);
    change.AddInt32("cells", scale.cells);
    change.AddPoint("anchor", anchor);
    change.AddPoint("at", at);
    return BMessenger(app->controlsWindow).SendMessage(change) == B_OK && Settle() &&
           ViewScale() == scale;
}

BPoint MoxcelTest::CentreOf(BView* view) {
    BWindow* window = view->Window();
    window->Lock();
    const BRect frame = view->ConvertToScreen(view->Bounds());
    window->Unlock();
    return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

BPoint MoxcelTest::CellCentre(int x, int y) {
    // At zoom 15, cell (5, 4) gives (100 + 75 + 7.5, 100 + 60 + 7.5) = (182.5, 167.5). Scrolling
    // is not taken into account, so the point is right only while the view is at its origin.
    const float z = float(zoom.load());
    return BPoint(kBoardOrigin.x + float(x) * z + z / 2, kBoardOrigin.y + float(y) * z + z / 2);
}

bool MoxcelTest::SetSliderValue(BSlider* slider, int32 value) {
    BWindow* window = slider->Window();
    window->Lock();
    const BRect frame = slider->ConvertToScreen(slider->Bounds());
    window->Unlock();
    const float y = (frame.top + frame.bottom) / 2;
    // Goes one pixel to the right per click and reads the value after each has settled. A slider
    // that already shows the value gets no click.
    for (float x = frame.left; x <= frame.right && slider->Value() != value; x += 1) {
        display.Click(BPoint(x, y));
        if (!Settle())
            return false;
    }
    return slider->Value() == value;
}

thread_info MoxcelTest::ComputeThreadInfo() {
    thread_info info{};
    get_thread_info(ComputeThread(), &info);
    return info;
}

bool MoxcelTest::WaitUntilPausing() {
    return platform::Kernel::Get().WaitForThreadState(ComputeThread(), B_THREAD_ASLEEP,
                                                      5'000'000) == B_OK;
}

bool MoxcelTest::WaitUntilViewHolds(int x, int y) {
    return display.WaitUntil([&] { return cellsOf(ViewWorld()).count({x, y}) == 1; });
}

bool MoxcelTest::WaitForWaiters(sem_id sem, int32 count) {
    return display.WaitUntil([&] {
        // A semaphore's count falls below zero by the number of threads waiting, so two waiters
        // read as -2. The match is exact: a third waiter would make a wait for two go on.
        int32 free = 0;
        get_sem_count(sem, &free);
        return free == -count;
    });
}

std::vector<BMessenger> MoxcelTest::WindowsTitled(const char* title) {
    std::vector<BMessenger> found;
    for (const BMessenger& messenger : platform::testing::HeadlessDisplay::Windows()) {
        BWindow* window = LockWindow(messenger);
        // A window may close between the listing and the lock; it is then left out.
        if (window == nullptr)
            continue;
        if (std::string(window->Title()) == title)
            found.push_back(messenger);
        window->Unlock();
    }
    return found;
}

BMessenger MoxcelTest::OpenWindowWith(BView* button, const char* title) {
    const size_t before = WindowsTitled(title).size();
    ClickControl(button);
    EXPECT_TRUE(Settle());
    const std::vector<BMessenger> after = WindowsTitled(title);
    // Exactly one more window must have appeared, for instance 2 after 1. The list runs from
    // oldest to newest, so that one is at the back.
    if (after.size() != before + 1)
        return BMessenger();
    return after.back();
}

bool MoxcelTest::IsOpen(const BMessenger& messenger) {
    BWindow* window = LockWindow(messenger);
    if (window == nullptr)
        return false;
    window->Unlock();
    return true;
}

bool MoxcelTest::WaitUntilGone(const BMessenger& window) {
    return display.WaitUntil([&] { return !window.IsValid(); });
}

bool MoxcelTest::TypeKeyTo(const BMessenger& messenger, uint32 key, uint32 modifiers) {
    BWindow* window = LockWindow(messenger);
    if (window == nullptr)
        return false;
    const platform::NativeWindowId native = window->NativeWindow();
    window->Unlock();
    return display.Server().InjectKey(key, modifiers, native);
}

BWindow* MoxcelTest::LockWindow(const BMessenger& window) {
    return platform::testing::HeadlessDisplay::LockWindow(window);
}

BPoint MoxcelTest::CentreOfViewIn(const BMessenger& messenger, const char* viewName) {
    BWindow* window = LockWindow(messenger);
    if (window == nullptr)
        return BPoint(-1, -1);
    // Keeps the answer for a view that is not found, so that both outcomes pass through the Unlock
    // below.
    BPoint centre(-1, -1);
    if (BView* view = window->FindView(viewName)) {
        const BRect frame = view->ConvertToScreen(view->Bounds());
        centre = BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }
    window->Unlock();
    return centre;
}

} // namespace system_test
