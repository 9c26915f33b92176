/*
 * Creates a fixed set of controls with their starting values, for tests to put on a panel. The
 * constructor builds them without a parent; a caller then adds them all through AddTo(), or walks
 * All() and decides for each one. The struct frees nothing itself: a view added to a parent
 * belongs to that parent, and a view left out has to be deleted by the caller.
 */
#pragma once

// The control panel's twelve controls as the application builds them: classes, frames, names,
// labels, ranges, flags and messages, created, set up and added in the application's order.

#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "platform/interface/StringView.h"

#include <vector>

namespace control_test {

struct PanelControls {
    static constexpr uint32 kFollow = B_FOLLOW_LEFT | B_FOLLOW_TOP;
    static constexpr uint32 kSliderFlags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS;
    static constexpr uint32 kButtonFlags = B_WILL_DRAW | B_NAVIGABLE;

    PanelControls() {
        // The last two numbers are the slider's range, 5 to 25 here and 1 to 9 for the speed.
        zoom = new BSlider(BRect(15, 40, 185, 60), "zoom", "Zoom:", new BMessage('szlv'), 5, 25,
                           B_BLOCK_THUMB, kFollow, kSliderFlags);
        speed = new BSlider(BRect(15, 85, 185, 105), "speed", "Speed:", new BMessage('sslv'), 1, 9,
                            B_BLOCK_THUMB, kFollow, kSliderFlags);
        grid = new BCheckBox(BRect(15, 10, 165, 40), "grid", " Show grid ", new BMessage('stgd'),
                             kFollow, kButtonFlags);
        backString = new BStringView(BRect(15, 140, 185, 160), "backString",
                                     "Background color:", kFollow, B_WILL_DRAW);
        frontString = new BStringView(BRect(15, 285, 185, 305), "frontString",
                                      "Foreground color:", kFollow, B_WILL_DRAW);
        // Takes only a top left corner: the size follows from the cell layout and the cell size.
        backColor = new BColorControl(BPoint(15, 170), B_CELLS_16x16, 1.0f, "backColor",
                                      new BMessage('sbcl'), false);
        frontColor = new BColorControl(BPoint(15, 315), B_CELLS_16x16, 1.0f, "frontColor",
                                       new BMessage('sfcl'), false);
        about = Button(BRect(175, 5, 195, 25), "about", " ? ", 'bout');
        start = Button(BRect(15, 560, 185, 590), "start", "Start", 'stgm');
        // The view's name is "clear", unlike its label and this field, so a lookup by name needs
        // that string.
        kill = Button(BRect(15, 520, 185, 550), "clear", "Kill All", 'kill');
        random = Button(BRect(15, 480, 185, 510), "random", "Random Pattern", 'give');
        special = Button(BRect(15, 440, 185, 470), "special", "Special Patterns", 'spec');

        for (BSlider* slider : {zoom, speed}) {
            slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
            // Five marks spread evenly over the range, ends included: 5, 10, 15, 20, 25 for the
            // zoom and 1, 3, 5, 7, 9 for the speed. The values set below, 15 and 5, are the middle
            // ones.
            slider->SetHashMarkCount(5);
        }
        grid->SetValue(1);
        zoom->SetValue(15);
        speed->SetValue(5);
        backColor->SetValue(make_color(170, 170, 170));
        frontColor->SetValue(make_color(115, 120, 184));
    }

    // Can be called once per set, as a view can have only one parent.
    void AddTo(BView* panel) const {
        for (BView* view : All())
            panel->AddChild(view);
    }

    // In the order they are added to the panel.
    std::vector<BView*> All() const {
        // Not the order of creation. PanelTest matches controls of two sets by their index here,
        // so each set must list them alike.
        return {grid,      zoom,       speed, start,  backString, frontString,
                backColor, frontColor, kill,  random, special,    about};
    }

    // The button owns the message created here.
    static BButton* Button(BRect frame, const char* name, const char* label, uint32 code) {
        return new BButton(frame, name, label, new BMessage(code), kFollow, kButtonFlags);
    }

    // These pointers do not keep the views alive: once the window holding them has quit, they must
    // not be used.
    BCheckBox* grid;
    BSlider* zoom;
    BSlider* speed;
    BStringView* backString;
    BStringView* frontString;
    BColorControl* backColor;
    BColorControl* frontColor;
    BButton* about;
    BButton* start;
    BButton* kill;
    BButton* random;
    BButton* special;
};

} // namespace control_test
