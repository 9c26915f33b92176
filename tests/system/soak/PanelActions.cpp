// SPDX-License-Identifier: MIT
#include "tests/system/soak/PanelActions.h"

#include "app/LWindow.h"
#include "platform/interface/InterfaceDefs.h"
#include "tests/system/soak/Describe.h"

#include <string>
#include <vector>

namespace soak {

namespace {

// How far past a slider's ends a drag may go.
constexpr float kBeyondEnds = 40;

} // namespace

void PanelActions::Press(const char* kind, const BRect& button) {
    // The inset of 2 keeps the press off the button's edge.
    const BPoint where = fSession.PointIn(button.InsetByCopy(2, 2));
    // About one press in seven is held for 10 to 40 ms; the others are released at once.
    const bool held = fSession.Chance(0.15);
    fSession.Log().Note(kind, describe(where) + (held ? " held" : " fast"));
    auto& display = fSession.Display();
    display.MoveMouse(where);
    display.Press(where);
    if (held)
        fSession.Pause(fSession.Between(10, 40));
    display.Release(where);
}

void PanelActions::ClickOrDrag(const char* kind, const BRect& control) {
    auto& display = fSession.Display();
    const BPoint from = fSession.PointIn(control);
    if (fSession.Chance(0.5)) {
        fSession.Log().Note(std::string(kind) + " click", describe(from));
        display.Click(from);
        return;
    }
    const bool slow = fSession.Chance(0.3);
    const int moves = fSession.Between(1, 10);
    // The end may lie up to 40 past either end of the control, but stays within 10 of the starting
    // height, so the drag runs mainly sideways.
    const BPoint to(fSession.Between(control.left - kBeyondEnds, control.right + kBeyondEnds),
                    from.y + float(fSession.Between(-10, 10)));
    fSession.Log().Note(std::string(kind) + (slow ? " drag slow" : " drag fast"),
                        describe(from) + " to " + describe(to));
    display.MoveMouse(from);
    display.Press(from);
    for (int i = 1; i <= moves; ++i) {
        // The moves divide the straight line evenly: with 4 moves the shares are 0.25, 0.5, 0.75
        // and 1. The last share is 1, so the pointer stands at `to` when the button comes up
        // there.
        const float share = float(i) / float(moves);
        display.MoveMouse(
            BPoint(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share));
        if (slow)
            fSession.Pause(fSession.Between(3, 12));
    }
    display.Release(to);
}

void PanelActions::StartStop() {
    // Three times in ten the button gets 2 to 4 presses with no settling between them, so a press
    // can arrive while the one before is still being handled.
    const int presses = fSession.Chance(0.3) ? fSession.Between(2, 4) : 1;
    for (int i = 0; i < presses; ++i)
        Press(presses == 1 ? "start/stop" : "start/stop in quick succession",
              fSession.Layout().start);
}

void PanelActions::Fastest() {
    const BRect& slider = fSession.Layout().speedSlider;
    // One unit inside the right edge, at half height: a slider from (100, 20) to (300, 40) is
    // clicked at (299, 30).
    const BPoint where(slider.right - 1, (slider.top + slider.bottom) / 2);
    fSession.Log().Note("speed fastest", describe(where));
    fSession.Display().Click(where);
}

void PanelActions::Speed() {
    // Six in ten go straight to the fastest pace; a click or drag of the other kind can also end
    // there.
    if (fSession.Chance(0.6))
        Fastest();
    else
        ClickOrDrag("speed", fSession.Layout().speedSlider);
}

void PanelActions::Zoom() {
    ClickOrDrag("zoom", fSession.Layout().zoomSlider);
}

void PanelActions::Grid() {
    Press("grid box", fSession.Layout().gridBox);
}

void PanelActions::Colour() {
    const bool front = fSession.Chance(0.5);
    ClickOrDrag(front ? "foreground colour" : "background colour",
                front ? fSession.Layout().frontColor : fSession.Layout().backColor);
}

void PanelActions::RandomPattern() {
    Press("random pattern", fSession.Layout().random);
}

void PanelActions::KillAll() {
    Press("kill all", fSession.Layout().kill);
}

void PanelActions::SpecialPatterns() {
    Press("special patterns", fSession.Layout().special);
}

void PanelActions::About() {
    Press("about", fSession.Layout().about);
}

void PanelActions::Keys() {
    struct Key {
        uint32 key;
        uint32 modifiers;
        const char* name;
    };
    // Tab stands here twice, so it comes up in two draws of seven. The table is static, so the
    // pointers collected below stay good until the keys are typed.
    static constexpr Key kKeys[] = {
        {B_TAB, 0, "tab"},           {B_TAB, 0, "tab"},     {B_TAB, B_SHIFT_KEY, "shift-tab"},
        {B_SPACE, 0, "space"},       {B_ENTER, 0, "enter"}, {B_LEFT_ARROW, 0, "left"},
        {B_RIGHT_ARROW, 0, "right"},
    };
    std::vector<const Key*> keys;
    std::string typed;
    for (int i = fSession.Between(1, 4); i > 0; --i) {
        keys.push_back(&fSession.OneOf(kKeys));
        typed += std::string(typed.empty() ? "" : " ") + keys.back()->name;
    }
    // The whole sequence is drawn and noted before the first key goes out, so the log names keys
    // that a failure may have cut off.
    fSession.Log().Note("panel keys", typed);
    for (const Key* key : keys)
        fSession.Display().TypeKey(key->key, key->modifiers, fSession.App()->controlsWindow);
}

void PanelActions::SimulationKeys() {
    struct Key {
        uint32 key;
        const char* name;
    };
    // Up more often than down, as before the scales below the slider came: a board of spread
    // cells at 1:32 makes every drawing and every stroke long. F and I now and then.
    static constexpr Key kKeys[] = {
        {B_ENTER, "return"}, {B_SPACE, "space"}, {B_SPACE, "space"}, {'+', "plus"},
        {'=', "equals"},     {'-', "minus"},     {'f', "f (fit)"},   {'i', "i (readout)"},
    };
    std::vector<const Key*> keys;
    std::string typed;
    for (int i = fSession.Between(1, 3); i > 0; --i) {
        keys.push_back(&fSession.OneOf(kKeys));
        typed += std::string(typed.empty() ? "" : " ") + keys.back()->name;
    }
    fSession.Log().Note("board keys", typed);
    for (const Key* key : keys)
        fSession.Display().TypeKey(key->key, 0, fSession.App()->boardWindow);
}

void PanelActions::BringSimulationTo(bool running) {
    // Nothing is pressed if the state is already right. A press toggles, so settling before the
    // next look matters: a look taken too early would see the old state and press again, undoing
    // the change. Four presses are allowed; the failure comes when the fifth look still finds the
    // wrong state.
    for (int tries = 0; fSession.SimulationRunning() != running; ++tries) {
        if (tries == 4)
            fSession.Fail(std::string("Start/Stop does not come to read ") +
                          (running ? "\"Stop\"" : "\"Start\""));
        Press("start/stop", fSession.Layout().start);
        fSession.Settle();
    }
}

} // namespace soak
