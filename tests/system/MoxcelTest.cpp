#include "tests/system/MoxcelTest.h"

#include "engine/Quitting.h"
#include "platform/app/AppDefs.h"
#include "platform/kernel/Kernel.h"

namespace system_test {

Cells cellsOf(const Board& board) {
    Cells cells;
    for (const auto& [point, entry] : board)
        cells.insert({int(point.x), int(point.y)});
    return cells;
}

Board boardOf(const Cells& cells) {
    Board board;
    for (auto [x, y] : cells)
        board[LPoint(float(x), float(y))].alive = true;
    return board;
}

void MoxcelTest::SetUp() {
    app = new quindleApp;
    appThread = std::thread([this] { app->Run(); });
    ASSERT_TRUE(display.WaitUntil([this] { return display.Server().Windows().size() == 2; }));
    ASSERT_TRUE(Settle());
}

void MoxcelTest::TearDown() {
    QuitApplication();
}

void MoxcelTest::QuitApplication() {
    if (app == nullptr)
        return;
    be_app->PostMessage(B_QUIT_REQUESTED);
    appThread.join();
    delete app;
    app = nullptr;
}

Board MoxcelTest::World() {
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

void MoxcelTest::SetBoard(const Cells& cells) {
    acquire_sem(compute_sem);
    world = boardOf(cells);
    acquire_sem(life_sem);
    app->lifeView->viewWorld = boardOf(cells);
    release_sem(life_sem);
    app->lifeView->Invalidate();
    release_sem(compute_sem);
}

BPoint MoxcelTest::CentreOf(BView* view) {
    BWindow* window = view->Window();
    window->Lock();
    const BRect frame = view->ConvertToScreen(view->Bounds());
    window->Unlock();
    return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

BPoint MoxcelTest::CellCentre(int x, int y) {
    const float z = float(zoom.load());
    return BPoint(kBoardOrigin.x + float(x) * z + z / 2, kBoardOrigin.y + float(y) * z + z / 2);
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

} // namespace system_test
