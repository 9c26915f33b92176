// SPDX-License-Identifier: MIT
// Building the control panel: its twelve controls, their first values and their order.

#include "app/CView.h"
#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "app/SettingDefaults.h"
#include "engine/BoardFacts.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "platform/interface/StringView.h"

namespace {

constexpr uint32 kFollowTopLeft = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kSliderFlags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS;
constexpr uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;

// The slider owns the message made here and sends a copy when used, so each control needs a
// message of its own.
BSlider* newSlider(BRect frame, const char* name, const char* label, uint32 command, int32 minimum,
                   int32 maximum) {
    return new BSlider(frame, name, label, new BMessage(command), minimum, maximum, B_BLOCK_THUMB,
                       kFollowTopLeft, kSliderFlags);
}

BButton* newButton(BRect frame, const char* name, const char* label, uint32 command) {
    return new BButton(frame, name, label, new BMessage(command), kFollowTopLeft, kControlFlags);
}

BStringView* newCaption(BRect frame, const char* name, const char* text) {
    return new BStringView(frame, name, text, kFollowTopLeft, B_WILL_DRAW);
}

// There is no frame to pass: the control works out its size from the 16 by 16 cell layout and the
// cell side.
BColorControl* newColorControl(BPoint leftTop, const char* name, uint32 command) {
    return new BColorControl(leftTop, B_CELLS_16x16, 1.0f, name, new BMessage(command), false);
}

} // namespace

void quindleApp::CreatePanelControls() {
    zoomSlider = newSlider(BRect(15, 40, 185, 60), "zoom", "Zoom:", kZoomCommand, kSmallestZoom,
                           kLargestZoom);
    speedSlider = newSlider(BRect(15, 85, 185, 105), "speed", "Speed:", kSpeedCommand, 1, 9);
    gridBox = new BCheckBox(BRect(15, 10, 165, 40), "grid", " Show grid ",
                            new BMessage(kGridCommand), kFollowTopLeft, kControlFlags);
    backString = newCaption(BRect(15, 140, 185, 160), "backString", "Background color:");
    frontString = newCaption(BRect(15, 285, 185, 305), "frontString", "Foreground color:");
    backColor = newColorControl(BPoint(15, 170), "backColor", kBackColorCommand);
    frontColor = newColorControl(BPoint(15, 315), "frontColor", kFrontColorCommand);
    aboutButton = newButton(BRect(175, 5, 195, 25), "about", " ? ", kAboutCommand);
    startButton = newButton(BRect(15, 560, 185, 590), "start", "Start", kStartCommand);
    killButton = newButton(BRect(15, 520, 185, 550), "clear", "Kill All", kKillCommand);
    randomButton = newButton(BRect(15, 480, 185, 510), "random", "Random Pattern", kRandomCommand);
    specialButton =
        newButton(BRect(15, 440, 185, 470), "special", "Special Patterns", kSpecialCommand);
}

void quindleApp::SetPanelValues() {
    zoomSlider->SetHashMarks(B_HASH_MARKS_BOTTOM);
    zoomSlider->SetHashMarkCount(5);
    speedSlider->SetHashMarks(B_HASH_MARKS_BOTTOM);
    speedSlider->SetHashMarkCount(5);
    gridBox->SetValue(kSettingDefaults.grid ? 1 : 0);
    zoomSlider->SetValue(kSettingDefaults.zoom);
    speedSlider->SetValue(kSettingDefaults.speedPosition);
}

void quindleApp::SetPanelColors() {
    backColor->SetValue(kSettingDefaults.background);
    frontColor->SetValue(kSettingDefaults.foreground);
}

// Called once controlView is in its window, so each control is attached as it is added and its
// messages go to the controls window. The view then owns the controls.
void quindleApp::AddPanelControls() {
    // The order here, not the order of creation, is the order of the children, which keyboard
    // navigation follows. A new control must be listed here to appear.
    BView* controls[] = {gridBox,    zoomSlider,   speedSlider,   startButton,
                         backString, frontString,  backColor,     frontColor,
                         killButton, randomButton, specialButton, aboutButton};
    for (BView* control : controls)
        controlView->AddChild(control);
}
