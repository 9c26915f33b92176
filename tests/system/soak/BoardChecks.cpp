// SPDX-License-Identifier: MIT
#include "tests/system/soak/BoardChecks.h"

#include "app/LWindow.h"
#include "app/Settings.h"
#include "engine/BoardProtocol.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "platform/kernel/Kernel.h"
#include "view/LView.h"

#include <cmath>
#include <string>
#include <vector>

namespace soak {

namespace {

// Ten seconds in microseconds. Bounded waits turn a stuck thread or a semaphore that is never
// released into a reported failure instead of a hang.
constexpr bigtime_t kLockBound = 10'000'000;
constexpr rgb_color kGridColor = {100, 100, 100, 255};
// Used for both sampling passes, so one check reads at most 36 pixels: 12 live cells, 12 cells
// from the whole view and 12 grid lines.
constexpr int kCellsSampled = 12;

std::string describe(const LPoint& point) {
    return "(" + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)) + ")";
}

std::string describe(rgb_color color) {
    return std::to_string(color.red) + "," + std::to_string(color.green) + "," +
           std::to_string(color.blue);
}

std::string describe(BoardScale scale) {
    return scale.cells > 1 ? "1:" + std::to_string(scale.cells)
                           : std::to_string(scale.pixels) + " px";
}

std::int64_t floorDivision(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Whether the entry was made at (x, y): an aliased entry found under that key may lie
// elsewhere, and is drawn there.
bool madeAt(const Board& board, std::int64_t x, std::int64_t y) {
    const auto found = board.find(LPoint(float(x), float(y)));
    return found != board.end() && found->first.x == float(x) && found->first.y == float(y);
}

std::string describe(const cell& entry) {
    return std::string(entry.alive ? "alive" : "dead") + " with " +
           std::to_string(entry.neighbours) + " neighbours";
}

int32 pauseForSpeedPosition(int32 position) {
    // Position 1 gives 900000 us and position 9 gives 100000. A position outside 1 to 9 gives
    // 500000, the same as position 5.
    return position >= 1 && position <= 9 ? (10 - position) * 100000 : 500000;
}

} // namespace

void BoardChecks::WhileStopped() {
    fSession.Log().Phase("check");
    ++fCount;
    // The wait has to precede the copies: a thread still running could finish a generation between
    // them, and the boards would then differ without being wrong.
    if (platform::Kernel::Get().WaitForThreadState(fSession.App()->controlsWindow->lifeThread,
                                                   B_THREAD_SUSPENDED, kLockBound) != B_OK)
        fSession.Fail("the compute thread is not halted 10 s after Stop");
    const Board worldCopy = CopyUnder(compute_sem, world, "world");
    const Board viewCopy = CopyUnder(life_sem, fSession.App()->lifeView->viewWorld, "viewWorld");
    CheckBoards(worldCopy, viewCopy);
    CheckLook();
    CheckPixels(viewCopy);
}

Board BoardChecks::CopyUnder(sem_id lock, const Board& board, const char* name) {
    // Fail must not return here, because the release below would then give back a semaphore that
    // was never acquired.
    if (acquire_sem_etc(lock, 1, B_RELATIVE_TIMEOUT, kLockBound) != B_OK)
        fSession.Fail(std::string("the lock on ") + name + " is held for 10 s while stopped");
    Board copy = board;
    release_sem(lock);
    return copy;
}

void BoardChecks::CheckBoards(const Board& worldCopy, const Board& viewCopy) {
    for (const Board* board : {&worldCopy, &viewCopy}) {
        for (const auto& [point, entry] : *board) {
            // A board at rest holds only live entries, with their neighbour counts back at zero. A
            // dead entry or a leftover count means a generation was not finished.
            if (!entry.alive || entry.neighbours != 0)
                fSession.Fail(std::string(board == &worldCopy ? "world" : "viewWorld") + " holds " +
                              describe(point) + " " + describe(entry));
        }
    }
    // Walking both boards in step relies on equal boards iterating in the same order. Entries are
    // matched by key, so two points that share a key count as the same here even if their
    // coordinates differ.
    auto w = worldCopy.begin();
    auto v = viewCopy.begin();
    for (; w != worldCopy.end() && v != viewCopy.end(); ++w, ++v) {
        if (w->first.Key() != v->first.Key())
            fSession.Fail("world holds " + describe(w->first) + " where viewWorld holds " +
                          describe(v->first));
    }
    // The walk ends with the shorter board, so extra entries at the end of the longer one are
    // caught only by this.
    if (worldCopy.size() != viewCopy.size())
        fSession.Fail("world holds " + std::to_string(worldCopy.size()) + " entries, viewWorld " +
                      std::to_string(viewCopy.size()));
}

void BoardChecks::CheckLook() {
    quindleApp* app = fSession.App();
    app->controlsWindow->Lock();
    const int32 zoomShown = app->zoomSlider->Value();
    const bool gridShown = app->gridBox->Value() != 0;
    const int32 speedShown = app->speedSlider->Value();
    const rgb_color front = app->frontColor->ValueAsColor();
    const rgb_color back = app->backColor->ValueAsColor();
    app->controlsWindow->Unlock();

    app->boardWindow->Lock();
    const rgb_color cells = app->lifeView->HighColor();
    const rgb_color background = app->lifeView->ViewColor();
    const BoardScale scale = app->lifeView->Scale();
    app->boardWindow->Unlock();

    if (zoom.load() != zoomShown)
        fSession.Fail("zoom is " + std::to_string(zoom.load()) + ", the slider shows " +
                      std::to_string(zoomShown));
    // Below its range the slider stays at 5.
    const int32 scaleShown = scale.AllowsGrid() ? scale.pixels : kSmallestZoom;
    if (scaleShown != zoomShown)
        fSession.Fail("the board is drawn at " + describe(scale) + ", the slider shows " +
                      std::to_string(zoomShown));
    if (grid.load() != gridShown)
        fSession.Fail(std::string("grid lines are ") + (grid.load() ? "on" : "off") +
                      ", the box shows otherwise");
    if (speed.load() != pauseForSpeedPosition(speedShown))
        fSession.Fail("the pace is " + std::to_string(speed.load()) + " us, the slider shows " +
                      std::to_string(speedShown));
    if (!platform::testing::same_color(cells, front) ||
        !platform::testing::same_color(background, back))
        fSession.Fail("the board's colours " + describe(cells) + " on " + describe(background) +
                      " are not the panel's " + describe(front) + " on " + describe(back));
}

void BoardChecks::CheckPixels(const Board& viewCopy) {
    quindleApp* app = fSession.App();
    app->boardWindow->Lock();
    const BoardScale scale = app->lifeView->Scale();
    const bool gridLines = grid.load() && scale.AllowsGrid();
    const rgb_color front = app->lifeView->HighColor();
    const rgb_color back = app->lifeView->ViewColor();
    const BRect shown = app->lifeView->Bounds();
    const BRect readout = app->lifeView->ReadoutFrame();
    const BPoint toWindow = app->lifeView->ConvertToWindow(B_ORIGIN);
    app->boardWindow->Unlock();
    // The board window has a frame from the desktop, so its native pixels are its content;
    // read so, they are copied once rather than twice.
    const std::optional<platform::PixelBuffer> pixels =
        fSession.Display().Server().WindowPixels(fSession.BoardWindowId());
    if (!pixels)
        fSession.Fail("the board window has no pixels");

    // The view point's pixel against what should be there; the readout's box covers the cells.
    auto expect = [&](BPoint viewPoint, rgb_color expected, const std::string& what) {
        if (readout.Contains(viewPoint))
            return;
        const BPoint at = viewPoint + toWindow;
        const rgb_color actual = platform::unpack_color(
            pixels->Pixel(int32(std::lround(at.x)), int32(std::lround(at.y))));
        ++fPixels;
        if (!platform::testing::same_color(actual, expected))
            fSession.Fail("the board shows " + describe(actual) + " at " + what + ", not " +
                          describe(expected) + " (" + describe(scale) + ", grid " +
                          (gridLines ? "on" : "off") + ")");
    };
    if (scale.cells > 1)
        CheckBlocks(viewCopy, shown, scale.cells, expect, front, back);
    else
        CheckCells(viewCopy, shown, scale.pixels, gridLines, expect, front, back);
}

void BoardChecks::CheckCells(const Board& viewCopy, BRect shown, int z, bool gridLines,
                             const Expect& expect, rgb_color front, rgb_color back) {
    // A cell's middle pixel: no neighbour's overlap and no grid line reaches it.
    auto middle = [&](int cx, int cy) {
        return BPoint(float(cx * z + z / 2), float(cy * z + z / 2));
    };
    auto visible = [&](int cx, int cy) {
        return shown.Contains(BPoint(float(cx * z), float(cy * z))) &&
               shown.Contains(BPoint(float(cx * z + z), float(cy * z + z)));
    };

    std::vector<LPoint> live;
    for (const auto& [point, entry] : viewCopy) {
        if (visible(int(point.x), int(point.y)))
            live.push_back(point);
    }
    for (int i = 0; i < kCellsSampled && !live.empty(); ++i) {
        const LPoint& point = live[size_t(fSession.Between(0, int(live.size()) - 1))];
        expect(middle(int(point.x), int(point.y)), front, "live cell " + describe(point));
    }

    const int firstColumn = int(std::ceil(shown.left / float(z)));
    const int lastColumn = int(std::floor(shown.right / float(z))) - 1;
    const int firstRow = int(std::ceil(shown.top / float(z)));
    const int lastRow = int(std::floor(shown.bottom / float(z))) - 1;
    for (int i = 0; i < kCellsSampled; ++i) {
        const int cx = fSession.Between(firstColumn, lastColumn);
        const int cy = fSession.Between(firstRow, lastRow);
        const LPoint point{float(cx), float(cy)};
        const bool alive = madeAt(viewCopy, cx, cy);
        expect(middle(cx, cy), alive ? front : back,
               std::string(alive ? "live" : "empty") + " cell " + describe(point));
        if (gridLines) {
            expect(BPoint(float(cx * z), float(cy * z + z / 2)), kGridColor,
                   "the grid line left of " + describe(point));
        }
    }
}

void BoardChecks::CheckBlocks(const Board& viewCopy, BRect shown, std::int64_t n,
                              const Expect& expect, rgb_color front, rgb_color back) {
    auto pixelOf = [&](const LPoint& point) {
        return BPoint(float(floorDivision(std::int64_t(point.x), n)),
                      float(floorDivision(std::int64_t(point.y), n)));
    };
    std::vector<LPoint> live;
    for (const auto& [point, entry] : viewCopy) {
        if (shown.Contains(pixelOf(point)))
            live.push_back(point);
    }
    for (int i = 0; i < kCellsSampled && !live.empty(); ++i) {
        const LPoint& point = live[size_t(fSession.Between(0, int(live.size()) - 1))];
        expect(pixelOf(point), front, "the block of live cell " + describe(point));
    }
    // A pixel shows the cells' colour when any entry lies in its block.
    for (int i = 0; i < kCellsSampled; ++i) {
        const int px = fSession.Between(int(shown.left), int(shown.right));
        const int py = fSession.Between(int(shown.top), int(shown.bottom));
        bool any = false;
        for (std::int64_t y = py * n; y < (py + 1) * n && !any; ++y) {
            for (std::int64_t x = px * n; x < (px + 1) * n && !any; ++x)
                any = madeAt(viewCopy, x, y);
        }
        expect(BPoint(float(px), float(py)), any ? front : back,
               std::string(any ? "a block with cells" : "an empty block") + " at pixel " +
                   std::to_string(px) + "," + std::to_string(py));
    }
}

} // namespace soak
