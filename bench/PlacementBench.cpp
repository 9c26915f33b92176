// SPDX-License-Identifier: MIT
// Placing a pattern on both boards, as a paste does: 100 000 and 1 000 000 cells, their
// "MAKING ALIVE" lines going wherever standard output goes (run it with standard output to a
// file). The cells walked in board order from one to the next, beside one search from the top
// of each board per cell; a whole paste from its text; and the boards' part alone.

#include "app/Moxcel.h"
#include "bench/RunningApp.h"
#include "engine/BoardProtocol.h"
#include "patterns/text/PatternReader.h"
#include "patterns/text/Placement.h"
#include "patterns/text/RleWriter.h"
#include "platform/support/LineWriter.h"
#include "view/BoardEdit.h"
#include "view/LView.h"
#include "view/PatternCells.h"

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr CellPlace kOffset = {100, 100};

// Half of the places of a rectangle 2000 cells wide, picked at random, in pattern order.
std::vector<CellPlace> randomPattern(std::int64_t cells) {
    std::vector<CellPlace> pattern;
    std::mt19937 random(11);
    std::bernoulli_distribution alive(0.5);
    for (std::int32_t y = 0; std::int64_t(pattern.size()) < cells; ++y)
        for (std::int32_t x = 0; x < 2000 && std::int64_t(pattern.size()) < cells; ++x)
            if (alive(random))
                pattern.push_back({x, y});
    return pattern;
}

// Empties both boards and lets the last placing's lines leave, outside the timing.
void startAfresh(benchmark::State& state) {
    state.PauseTiming();
    platform::LineWriter::StandardOutput().Flush(60'000'000);
    acquire_sem(compute_sem);
    world.clear();
    acquire_sem(life_sem);
    runningApp().app->lifeView->viewWorld.clear();
    release_sem(life_sem);
    release_sem(compute_sem);
    state.ResumeTiming();
}

void PlaceInBoardOrder(benchmark::State& state) {
    const std::vector<CellPlace> pattern = randomPattern(state.range(0));
    LView* view = runningApp().app->lifeView;
    for (auto _ : state) {
        startAfresh(state);
        placeCells(view, pattern, kOffset);
    }
    state.counters["lines"] = double(2 * pattern.size());
}

// What placing cost before: MakeAlive() for each cell, each a search from the top of both boards.
void PlaceOneSearchEach(benchmark::State& state) {
    const std::vector<CellPlace> pattern = randomPattern(state.range(0));
    LView* view = runningApp().app->lifeView;
    for (auto _ : state) {
        startAfresh(state);
        BoardEdit edit(view);
        for (const CellPlace& cell : pattern)
            edit.MakeAlive(LPoint(float(cell.x + kOffset.x), float(cell.y + kOffset.y)));
    }
    state.counters["lines"] = double(2 * pattern.size());
}

// A paste from its RLE text on: reading, checking and placing.
void PasteFromText(benchmark::State& state) {
    const std::string text = writeRle(randomPattern(state.range(0)));
    LView* view = runningApp().app->lifeView;
    for (auto _ : state) {
        startAfresh(state);
        const PatternReading reading = readPattern(text);
        if (!reading.pattern || placementRefusal(reading.pattern->cells, kOffset)) {
            state.SkipWithError("the pattern was refused");
            break;
        }
        placeCells(view, reading.pattern->cells, kOffset);
    }
    state.counters["bytes"] = double(text.size());
}

// The boards' part alone, without the lines: a board of their own filled with the same cells,
// walked in board order or searched from the top for each.
void FillBoard(benchmark::State& state, bool inBoardOrder) {
    const std::vector<CellPlace> pattern = randomPattern(state.range(0));
    std::vector<LPoint> points;
    for (auto it = pattern.rbegin(); it != pattern.rend(); ++it)
        points.emplace_back(float(it->x + kOffset.x), float(it->y + kOffset.y));
    for (auto _ : state) {
        Board board;
        if (inBoardOrder) {
            Board::iterator near = board.end();
            for (const LPoint& point : points) {
                near = board.FindOrInsertNear(near, point);
                near->second.alive = true;
            }
        } else {
            for (const LPoint& point : points)
                board[point].alive = true;
        }
        state.PauseTiming();
        board.clear();
        state.ResumeTiming();
    }
}
void FillBoardInBoardOrder(benchmark::State& state) {
    FillBoard(state, true);
}
void FillBoardOneSearchEach(benchmark::State& state) {
    FillBoard(state, false);
}

BENCHMARK(PlaceInBoardOrder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceOneSearchEach)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteFromText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillBoardInBoardOrder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillBoardOneSearchEach)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
