// SPDX-License-Identifier: MIT
// The random fill and the clearing of the board, run on the controls window's thread.

#include "app/Moxcel.h"
#include "platform/kernel/OS.h"
#include "view/BoardEdit.h"

#include <cstdlib>

namespace {

constexpr int kDraws = 499;
constexpr int kSpan = 35;
constexpr int kOffset = 2;
constexpr int kClearedEdge = 500;
constexpr bigtime_t kPauseAfterClearing = 10000;

// Each coordinate is the first number drawn after a seed of its own: every fill places the
// same cells.
int drawCoordinate(unsigned seed) {
    std::srand(seed);
    return std::rand() % kSpan + kOffset;
}

} // namespace

void quindleApp::GiveBirth() {
    BoardEdit edit(lifeView);
    if (!edit.Holds())
        return;
    unsigned seed = 1;
    for (int draw = 0; draw < kDraws; ++draw) {
        const int x = drawCoordinate(seed++);
        const int y = drawCoordinate(seed++);
        if (!edit.MakeAlive(LPoint(float(x), float(y))))
            break;
    }
}

void quindleApp::KillAll() {
    {
        BoardEdit edit(lifeView);
        if (!edit.Holds())
            return;
        bool goOn = true;
        for (int x = 0; x <= kClearedEdge && goOn; ++x) {
            for (int y = 0; y <= kClearedEdge && goOn; ++y)
                goOn = edit.Erase(LPoint(float(x), float(y)));
        }
    }
    // The compute thread may make a generation meanwhile.
    snooze(kPauseAfterClearing);
}
