// SPDX-License-Identifier: MIT
// The board's history in the running application, at 1 000 000 live cells of blinkers
// (bench/RunningApp.h): the undo of a run and its redo, each with the redraw it causes; the
// board saved at the first generation after a resume; and a paste of 1 000 000 cells placed with
// and without its recording, taking turns in one run. Standard output carries the paste's
// "MAKING ALIVE" lines and the drawings' rectangles: send it to a file.

#include "app/Commands.h"
#include "bench/RunningApp.h"
#include "engine/BoardHistory.h"
#include "engine/BoardProtocol.h"
#include "platform/support/LineWriter.h"
#include "view/BoardEdit.h"
#include "view/LView.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int64 kCells = 1000000;

void forgetHistory() {
    BoardHistory::Dropped dropped;
    acquire_sem(compute_sem);
    history.Clear(dropped);
    release_sem(compute_sem);
}

// The board of blinkers, and a run of one generation from it, recorded as the compute thread
// records one; then stopped.
void recordRun() {
    forgetHistory();
    setBoard(kCells);
    BoardHistory::Dropped dropped;
    acquire_sem(compute_sem);
    history.NoteGeneration(world, 0, dropped);
    release_sem(compute_sem);
    generationWithHandOff();
    acquire_sem(compute_sem);
    history.EndRun();
    release_sem(compute_sem);
    runningApp().display.Settle();
}

void moveAndDraw(uint32 command) {
    runningApp().app->MoveInHistory(command, -1);
    runningApp().display.Settle();
}

// The first undo of a run: the board the run left is saved for the redo, the one it found
// rebuilt into world and copied into viewWorld, and the view redrawn.
void UndoRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        recordRun();
        state.ResumeTiming();
        moveAndDraw(kUndoCommand);
    }
    state.counters["live_cells"] = double(world.size());
    state.counters["history_MiB"] = double(history.Bytes()) / (1 << 20);
}

void RedoRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        recordRun();
        moveAndDraw(kUndoCommand);
        state.ResumeTiming();
        moveAndDraw(kRedoCommand);
    }
    state.counters["live_cells"] = double(world.size());
}

// What the compute thread adds to the first generation after a resume: the board saved.
void SaveAtResume(benchmark::State& state) {
    forgetHistory();
    setBoard(kCells);
    for (auto _ : state) {
        BoardHistory::Dropped dropped;
        acquire_sem(compute_sem);
        history.NoteGeneration(world, 0, dropped);
        history.EndRun();
        release_sem(compute_sem);
        state.PauseTiming();
        forgetHistory();
        state.ResumeTiming();
    }
    state.counters["live_cells"] = double(world.size());
}

// Half of the places of a rectangle 2000 cells wide, in board order, as a paste places them.
std::vector<LPoint> pastedCells() {
    std::vector<LPoint> points;
    for (int y = 0; int64(points.size()) < kCells; ++y)
        for (int x = y % 2; x < 2000 && int64(points.size()) < kCells; x += 2)
            points.emplace_back(float(100 + x), float(100 + y));
    std::sort(points.begin(), points.end());
    return points;
}

double placeOnEmptyBoards(const std::vector<LPoint>& points, BoardEdit::Recording recording) {
    forgetHistory();
    setBoard(0);
    platform::LineWriter::StandardOutput().Flush(60'000'000);
    const auto start = std::chrono::steady_clock::now();
    {
        BoardEdit edit(runningApp().app->lifeView, BoardEdit::Redraw::WholeView,
                       BoardEdit::Lines::Gathered, recording);
        edit.MakeAliveInBoardOrder(points);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same paste placed with its recording and without, in turns; the time reported is the
// recorded one's, and the counters give both means and what the recording added.
void PasteWithAndWithoutRecording(benchmark::State& state) {
    const std::vector<LPoint> points = pastedCells();
    double recorded = 0, unrecorded = 0;
    for (auto _ : state) {
        const double with = placeOnEmptyBoards(points, BoardEdit::Recording::AsAChange);
        unrecorded += placeOnEmptyBoards(points, BoardEdit::Recording::Not);
        recorded += with;
        state.SetIterationTime(with);
    }
    const double n = double(state.iterations());
    state.counters["recorded_ms"] = 1000 * recorded / n;
    state.counters["unrecorded_ms"] = 1000 * unrecorded / n;
    state.counters["added_ms"] = 1000 * (recorded - unrecorded) / n;
}

BENCHMARK(UndoRun)->Unit(benchmark::kMillisecond);
BENCHMARK(RedoRun)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAtResume)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteWithAndWithoutRecording)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
