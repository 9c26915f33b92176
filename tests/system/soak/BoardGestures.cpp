// SPDX-License-Identifier: MIT
#include "tests/system/soak/BoardGestures.h"

#include "tests/system/soak/Describe.h"

#include <algorithm>
#include <vector>

namespace soak {

namespace {

// How far past the board view's edges a drag may go.
constexpr float kBeyondEdges = 70;

} // namespace

BPoint BoardGestures::Inside() {
    return fSession.PointIn(fSession.Layout().board);
}

// The negative inset widens the board by 70 on each side, so a board from 100 to 400 gives a reach
// from 30 to 470. With a chance of 15 in 100 the step jumps anywhere in that reach. Otherwise it
// moves up to 45 along each axis and is clamped: from x 40 a step of -45 would give -5 and ends at
// 30.
BPoint BoardGestures::StepFrom(BPoint from) {
    BRect reach = fSession.Layout().board.InsetByCopy(-kBeyondEdges, -kBeyondEdges);
    if (fSession.Chance(0.15))
        return fSession.PointIn(reach);
    const float x = from.x + float(fSession.Between(-45, 45));
    const float y = from.y + float(fSession.Between(-45, 45));
    return BPoint(std::clamp(x, reach.left, reach.right), std::clamp(y, reach.top, reach.bottom));
}

void BoardGestures::Click() {
    // Repeated entries weigh the draw: three of the six are primary, two secondary and one
    // tertiary.
    static constexpr uint32 kButtons[] = {B_PRIMARY_MOUSE_BUTTON,   B_PRIMARY_MOUSE_BUTTON,
                                          B_PRIMARY_MOUSE_BUTTON,   B_SECONDARY_MOUSE_BUTTON,
                                          B_SECONDARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON};
    const uint32 buttons = fSession.OneOf(kButtons);
    const BPoint where = Inside();
    const bool held = fSession.Chance(0.15);
    fSession.Log().Note(std::string("board click ") + describeButtons(buttons),
                        describe(where) + (held ? " held" : " fast"));
    auto& display = fSession.Display();
    display.MoveMouse(where);
    display.Press(where, buttons);
    if (held)
        fSession.Pause(fSession.Between(10, 40));
    display.Release(where, buttons);
}

void BoardGestures::Drag() {
    const bool slow = fSession.Chance(0.2);
    const bool endOnSecondary = fSession.Chance(0.15);
    const BPoint from = Inside();
    std::vector<BPoint> path;
    BPoint to = from;
    // Each point is a step from the one before, so the drag wanders instead of running straight.
    // `to` ends as the last point of the path, which is where the button must come up.
    for (int i = fSession.Between(2, slow ? 6 : 16); i > 0; --i) {
        to = StepFrom(to);
        path.push_back(to);
    }
    fSession.Log().Note(slow ? "board drag slow" : "board drag fast",
                        describe(from) + " to " + describe(to) + ", " +
                            std::to_string(path.size()) + " moves" +
                            (endOnSecondary ? ", ends on secondary" : ""));

    auto& display = fSession.Display();
    display.MoveMouse(from);
    display.Press(from, B_PRIMARY_MOUSE_BUTTON);
    for (BPoint at : path) {
        display.MoveMouse(at);
        if (slow)
            fSession.Pause(fSession.Between(4, 14));
    }
    if (endOnSecondary) {
        // The secondary button goes down before the primary comes up, so the board sees both held
        // and then a stretch with the secondary alone.
        display.Press(to, B_SECONDARY_MOUSE_BUTTON);
        if (slow)
            fSession.Pause(fSession.Between(10, 30));
        display.Release(to, B_PRIMARY_MOUSE_BUTTON);
        fSession.Pause(fSession.Between(0, 20));
        display.Release(to, B_SECONDARY_MOUSE_BUTTON);
    } else {
        display.Release(to, B_PRIMARY_MOUSE_BUTTON);
    }
}

void BoardGestures::BothButtons() {
    const BPoint where = Inside();
    const bool primaryFirst = fSession.Chance(0.5);
    const uint32 first = primaryFirst ? B_PRIMARY_MOUSE_BUTTON : B_SECONDARY_MOUSE_BUTTON;
    const uint32 second = primaryFirst ? B_SECONDARY_MOUSE_BUTTON : B_PRIMARY_MOUSE_BUTTON;
    const bool releaseFirstFirst = fSession.Chance(0.5);
    fSession.Log().Note("board both buttons",
                        describe(where) + " " + describeButtons(first) + " first, " +
                            describeButtons(releaseFirstFirst ? first : second) + " up first");
    auto& display = fSession.Display();
    display.MoveMouse(where);
    display.Press(where, first);
    fSession.Pause(fSession.Between(0, 15));
    display.Press(where, second);
    // Half the time the pointer moves while both buttons are down. Both releases use `to`, so they
    // agree with where the pointer is.
    const BPoint to = fSession.Chance(0.5) ? StepFrom(where) : where;
    display.MoveMouse(to);
    fSession.Pause(fSession.Between(0, 30));
    display.Release(to, releaseFirstFirst ? first : second);
    fSession.Pause(fSession.Between(0, 15));
    display.Release(to, releaseFirstFirst ? second : first);
}

BPoint BoardGestures::PressAndHold() {
    const BPoint from = Inside();
    const BPoint to = StepFrom(from);
    fSession.Log().Note("board press held", describe(from) + " to " + describe(to));
    auto& display = fSession.Display();
    display.MoveMouse(from);
    display.Press(from, B_PRIMARY_MOUSE_BUTTON);
    display.MoveMouse(to);
    return to;
}

} // namespace soak
