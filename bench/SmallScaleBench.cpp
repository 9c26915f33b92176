// SPDX-License-Identifier: MIT
// Drawing a big board whole at small scales: a soup of 1 000 000 live cells in a square of
// 1700 x 1700 cells at the board's middle, drawn at 1:4 (all of it in view) and at 1 pixel a
// cell (a third of it in view), with the readout shown; and what the readout adds to a
// drawing, timed as the difference between drawing its box's area with it and without it.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "bench/RunningApp.h"
#include "engine/BoardFacts.h"
#include "engine/BoardProtocol.h"
#include "engine/HandOff.h"
#include "platform/app/Messenger.h"
#include "platform/interface/Window.h"
#include "view/LView.h"

#include <random>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSoupSide = 1700;
constexpr std::size_t kSoupCells = 1'000'000;

Board soup() {
    Board board;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> place(0, kSoupSide - 1);
    const int corner = kBoardMiddleLine - kSoupSide / 2;
    while (board.size() < kSoupCells)
        board[LPoint(float(corner + place(random)), float(corner + place(random)))].alive = true;
    return board;
}

// The soup on both boards, shown at the scale with its middle in the view's.
void showSoupAt(BoardScale scale) {
    static const Board kSoup = soup();
    RunningApp& r = runningApp();
    acquire_sem(compute_sem);
    world = kSoup;
    Board shownBefore = handOff(world, worldGeneration, *r.app, LifeWait::UnlessQuitting);
    release_sem(compute_sem);
    BMessage change(kScaleCommand);
    change.AddInt32("pixels", scale.pixels);
    change.AddInt32("cells", scale.cells);
    change.AddPoint("anchor", BPoint(kBoardMiddleLine, kBoardMiddleLine));
    change.AddPoint("at", BPoint(293, 293));
    BMessenger(r.app->controlsWindow).SendMessage(change);
    r.display.Settle();
}

void setReadout(bool shown) {
    RunningApp& r = runningApp();
    r.app->boardWindow->Lock();
    r.app->lifeView->ShowReadout(shown);
    r.app->boardWindow->Unlock();
    r.display.Settle();
}

// A whole update of the board view, the readout shown.
void DrawSoup(benchmark::State& state) {
    const BoardScale scale = state.range(0) > 0 ? BoardScale{1, int32(state.range(0))}
                                                : pixelsPerCell(int32(-state.range(0)));
    showSoupAt(scale);
    setReadout(true);
    RunningApp& r = runningApp();
    for (auto _ : state) {
        r.app->lifeView->Invalidate();
        r.display.Settle();
    }
    state.counters["live_cells"] = double(kSoupCells);
}

// The readout's box drawn by the view itself, as a gesture draws a cell, with the readout and
// without it.
void DrawReadoutBox(benchmark::State& state) {
    showSoupAt({1, 4});
    setReadout(true);
    RunningApp& r = runningApp();
    r.app->boardWindow->Lock();
    const BRect box = r.app->lifeView->ReadoutFrame();
    r.app->boardWindow->Unlock();
    setReadout(state.range(0) != 0);
    for (auto _ : state) {
        r.app->boardWindow->Lock();
        r.app->lifeView->Draw(box);
        r.app->boardWindow->Unlock();
    }
    setReadout(false);
}

// Positive: 1:N; negative: that many pixels a cell.
BENCHMARK(DrawSoup)->Arg(4)->Arg(-1)->ArgName("scale")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawReadoutBox)->Arg(1)->Arg(0)->ArgName("readout")->Unit(benchmark::kMicrosecond);

} // namespace
