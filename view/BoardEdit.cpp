#include "view/BoardEdit.h"

#include "engine/BoardProtocol.h"
#include "view/LView.h"

BoardEdit::BoardEdit(LView* view, Redraw redraw, Lines lines)
    : fView(view), fHolds(acquireUnlessQuitting(compute_sem)), fRedraw(redraw) {
    if (fHolds && lines == Lines::Gathered)
        fLines.emplace(platform::LineWriter::StandardOutput());
}

BoardEdit::~BoardEdit() {
    if (!fHolds)
        return;
    // The edit's lines are queued before the drawing it asks for can write its own.
    fLines.reset();
    switch (fRedraw) {
    case Redraw::WholeView:
        redrawBoardView(fView);
        break;
    case Redraw::OneArea:
        if (!boardGone)
            fView->Invalidate(fArea);
        break;
    case Redraw::Nothing:
        break;
    }
    release_sem(compute_sem);
}

template <typename Change>
bool BoardEdit::ChangeViewWorld(const Change& change) {
    if (boardGone)
        return true;
    if (!acquireUnlessQuitting(life_sem))
        return false;
    change(fView->viewWorld);
    release_sem(life_sem);
    return true;
}

bool BoardEdit::MakeAlive(const LPoint& point) {
    world[point].makeAlive();
    return ChangeViewWorld([&](Board& shown) { shown[point].makeAlive(); });
}

bool BoardEdit::Erase(const LPoint& point) {
    world.erase(point);
    return ChangeViewWorld([&](Board& shown) { shown.erase(point); });
}

bool BoardEdit::ReplaceViewWorld(Board& board) {
    return ChangeViewWorld([&](Board& shown) { shown.swap(board); });
}

void BoardEdit::RedrawArea(BRect area) {
    fRedraw = Redraw::OneArea;
    fArea = area;
}

void redrawBoardView(LView* view) {
    if (!boardGone)
        view->Invalidate();
}
