// SPDX-License-Identifier: MIT
#pragma once

// What must hold whenever the simulation is stopped and the windows have settled: the compute
// thread is halted; world and viewWorld hold the same entries, each alive with no neighbours
// counted; the board is drawn as the panel says (zoom, grid, colours, and the pace is the
// speed slider's; below 5 pixels a cell the slider stays at 5); and the board view's pixels,
// outside the readout's box, show viewWorld's cells at the view's scale, and the background and
// grid lines between them, where they lie in the view. A broken one fails the session.
//
// Threads: the soak's driver thread; it reads the boards under their semaphores and the views
// under their windows' locks, one at a time.

#include "engine/World.h"
#include "platform/kernel/OS.h"
#include "platform/values/GraphicsDefs.h"
#include "platform/values/Rect.h"
#include "tests/system/soak/Session.h"

#include <cstdint>
#include <functional>
#include <string>

namespace soak {

class BoardChecks {
public:
    explicit BoardChecks(Session& session) : fSession(session) {}

    void WhileStopped();
    int64_t Count() const { return fCount; }
    int64_t PixelsChecked() const { return fPixels; }

private:
    // A copy of the board, taken under the semaphore that guards it.
    Board CopyUnder(sem_id lock, const Board& board, const char* name);
    void CheckBoards(const Board& worldCopy, const Board& viewCopy);
    void CheckLook();
    void CheckPixels(const Board& viewCopy);
    // A pixel of the view, the colour it must have, and what it shows (for the failure).
    using Expect = std::function<void(BPoint, rgb_color, const std::string&)>;
    // In the zoom slider's range and below it to 1 pixel a cell: z pixels a cell.
    void CheckCells(const Board& viewCopy, BRect shown, int z, bool gridLines, const Expect& expect,
                    rgb_color front, rgb_color back);
    // At 1:n: a pixel for each block of n x n cells.
    void CheckBlocks(const Board& viewCopy, BRect shown, std::int64_t n, const Expect& expect,
                     rgb_color front, rgb_color back);

    Session& fSession;
    int64_t fCount = 0;
    int64_t fPixels = 0;
};

} // namespace soak
