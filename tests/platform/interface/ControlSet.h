// SPDX-License-Identifier: MIT
#pragma once

// One of each of the platform's controls on the test's panel, added in this order: a check
// box, two sliders, a button, a label (which the keyboard passes over), two colour controls
// and two more buttons. The keyboard tests walk them and the control tests disable them; the
// application's own panel is tested with the application (tests/system).

#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "platform/interface/StringView.h"

#include <vector>

namespace control_test {

struct ControlSet {
    static constexpr uint32 kFollow = B_FOLLOW_LEFT | B_FOLLOW_TOP;
    static constexpr uint32 kSliderFlags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS;

    ControlSet() {
        check = new BCheckBox(BRect(10, 4, 160, 34), "check", " Check ", new BMessage('chck'));
        slider = new BSlider(BRect(10, 40, 180, 60), "slider", "Slider:", new BMessage('sldr'), 5,
                             25, B_BLOCK_THUMB, kFollow, kSliderFlags);
        steps = new BSlider(BRect(10, 90, 180, 110), "steps", "Steps:", new BMessage('step'), 1, 9,
                            B_BLOCK_THUMB, kFollow, kSliderFlags);
        act = Button(BRect(10, 150, 180, 180), "act", "Act", 'act ');
        label = new BStringView(BRect(10, 190, 180, 210), "label", "A label:");
        color = new BColorControl(BPoint(10, 220), B_CELLS_16x16, 1.0f, "color",
                                  new BMessage('colr'), false);
        tint = new BColorControl(BPoint(10, 340), B_CELLS_16x16, 1.0f, "tint", new BMessage('tint'),
                                 false);
        more = Button(BRect(10, 470, 180, 500), "more", "More", 'more');
        last = Button(BRect(150, 530, 190, 560), "last", "Last", 'last');

        for (BSlider* each : {slider, steps}) {
            each->SetHashMarks(B_HASH_MARKS_BOTTOM);
            each->SetHashMarkCount(5);
        }
        check->SetValue(B_CONTROL_ON);
        slider->SetValue(15);
        steps->SetValue(5);
    }

    void AddTo(BView* panel) const {
        for (BView* view :
             {static_cast<BView*>(check), static_cast<BView*>(slider), static_cast<BView*>(steps),
              static_cast<BView*>(act), static_cast<BView*>(label), static_cast<BView*>(color),
              static_cast<BView*>(tint), static_cast<BView*>(more), static_cast<BView*>(last)})
            panel->AddChild(view);
    }

    static BButton* Button(BRect frame, const char* name, const char* label, uint32 code) {
        return new BButton(frame, name, label, new BMessage(code));
    }

    BCheckBox* check;
    BSlider* slider;
    BSlider* steps;
    BButton* act;
    BStringView* label;
    BColorControl* color;
    BColorControl* tint;
    BButton* more;
    BButton* last;
};

} // namespace control_test
