// SPDX-License-Identifier: MIT
// The random fill and the clearing of the board, run on the controls window's thread, and the
// nine built-in patterns, placed on the chooser's thread.

#include "app/Moxcel.h"
#include "patterns/Catalogue.h"
#include "patterns/RandomFill.h"
#include "platform/kernel/OS.h"
#include "view/BoardEdit.h"

namespace {

constexpr bigtime_t kPauseAfterClearing = 10000;

} // namespace

void quindleApp::GiveBirth() {
    BoardEdit edit(lifeView);
    if (!edit.Holds())
        return;
    unsigned seed = 1;
    for (int draw = 0; draw < kRandomDraws; ++draw) {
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

void quindleApp::PlacePattern(int number) {
    BoardEdit edit(lifeView);
    if (!edit.Holds())
        return;
    for (const PatternCell& cell : specialPatterns()[size_t(number - 1)].cells) {
        if (!edit.MakeAlive(LPoint(float(cell.x), float(cell.y))))
            break;
    }
}

void quindleApp::Pat1() {
    PlacePattern(1);
}
void quindleApp::Pat2() {
    PlacePattern(2);
}
void quindleApp::Pat3() {
    PlacePattern(3);
}
void quindleApp::Pat4() {
    PlacePattern(4);
}
void quindleApp::Pat5() {
    PlacePattern(5);
}
void quindleApp::Pat6() {
    PlacePattern(6);
}
void quindleApp::Pat7() {
    PlacePattern(7);
}
void quindleApp::Pat8() {
    PlacePattern(8);
}
void quindleApp::Pat9() {
    PlacePattern(9);
}
