// SPDX-License-Identifier: MIT
// The nine built-in patterns, placed on the chooser's thread.

#include "app/Moxcel.h"
#include "patterns/Catalogue.h"
#include "view/BoardEdit.h"

// The number must be 1 to 9: it is turned into an index without a check, so 1 reads entry 0 and 9
// reads entry 8.
void quindleApp::PlacePattern(int number) {
    BoardEdit edit(lifeView);
    if (!edit.Holds())
        return;
    for (const PatternCell& cell : specialPatterns()[size_t(number - 1)].cells) {
        // A false result ends the placing at that cell; the cells before it are not taken back
        // here.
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
