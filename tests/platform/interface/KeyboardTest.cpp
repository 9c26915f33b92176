// SPDX-License-Identifier: MIT
#include "tests/platform/interface/ControlSet.h"
#include "tests/platform/interface/ControlTest.h"

namespace control_test {
namespace {

class KeyboardTest : public ControlTest {
protected:
    void SetUp() override {
        // Comes first because the panel and the window used next belong to the base fixture.
        ControlTest::SetUp();
        controls.AddTo(panel);
        Show();
    }

    // The lock is released before returning, so the result is a snapshot to compare with, and the
    // focus may move on afterwards.
    BView* Focus() {
        window->Lock();
        BView* focus = window->CurrentFocus();
        window->Unlock();
        return focus;
    }

    void FocusOn(BView* view) {
        Locked([&] { view->MakeFocus(); });
    }

    ControlSet controls;
};

TEST_F(KeyboardTest, TabVisitsTheNavigableControlsInTurnAndWraps) {
    // The label is passed over.
    const std::vector<BView*> order = {controls.check, controls.slider, controls.steps,
                                       controls.act,   controls.color,  controls.tint,
                                       controls.more,  controls.last,   controls.check};
    // The first Tab lands on the check box, and the ninth comes back to it from the last control.
    for (BView* expected : order) {
        Type(B_TAB);
        EXPECT_EQ(Focus(), expected) << "expected " << expected->Name();
    }
    Type(B_TAB, B_SHIFT_KEY);
    EXPECT_EQ(Focus(), controls.last) << "Shift+Tab goes back";
}

TEST_F(KeyboardTest, SpaceOrEnterOperatesTheFocusedButtonOrCheckBox) {
    FocusOn(controls.act);
    Type(B_SPACE);
    Type(B_ENTER);
    FocusOn(controls.check);
    Type(B_SPACE);
    // The check box starts out on, so the first key turns it off and the second turns it on again.
    EXPECT_EQ(controls.check->Value(), B_CONTROL_OFF);
    Type(B_ENTER);
    EXPECT_EQ(controls.check->Value(), B_CONTROL_ON);
    FocusOn(controls.slider);
    Type(B_SPACE);
    EXPECT_EQ(controls.slider->Value(), 15) << "Space leaves a slider as it is";
    // Two codes for each control operated, one per key, and none for Space on the slider.
    EXPECT_EQ(window->Codes(), (std::vector<uint32>{'act ', 'act ', 'chck', 'chck'}));
}

TEST_F(KeyboardTest, ADisabledControlIsPassedOverAndIgnoresKeys) {
    FocusOn(controls.check);
    Locked([&] { controls.check->SetEnabled(false); });
    EXPECT_EQ(Focus(), nullptr) << "disabling takes the focus away";
    Locked([&] { controls.slider->SetEnabled(false); });
    // Nothing has the focus now, so the search starts at the front and must skip both the check
    // box and the slider.
    Type(B_TAB);
    EXPECT_EQ(Focus(), controls.steps);
    FocusOn(controls.slider);
    Type(B_RIGHT_ARROW);
    // Whether or not a disabled slider can be given the focus, the arrow key must not move its
    // value.
    EXPECT_EQ(controls.slider->Value(), 15);
    Locked([&] { controls.slider->SetEnabled(true); });
    FocusOn(controls.steps);
    Type(B_TAB, B_SHIFT_KEY);
    EXPECT_EQ(Focus(), controls.slider) << "navigable again once enabled";
    // Neither moving the focus nor switching controls on and off may send a message.
    EXPECT_TRUE(window->Codes().empty());
}

// The focus mark is quiet: a line of the navigation colour under the label, nothing else.
TEST_F(KeyboardTest, TheFocusedControlShowsAQuietMark) {
    const rgb_color focus = ui_color(B_NAVIGATION_BASE_COLOR);
    // Counts exact matches of the focus colour over the whole view, far edges included.
    auto focusPixels = [&](BView* view) {
        int32 count = 0;
        BRect bounds = view->Bounds();
        for (float y = bounds.top; y <= bounds.bottom; ++y) {
            for (float x = bounds.left; x <= bounds.right; ++x)
                count += Pixel(view, BPoint(x, y)) == focus;
        }
        return count;
    };
    for (BView* view : {static_cast<BView*>(controls.check), static_cast<BView*>(controls.slider),
                        static_cast<BView*>(controls.more), static_cast<BView*>(controls.color)}) {
        // Must be zero before the focus arrives, so that what is counted afterwards is the mark
        // alone. The limits then ask for more than a few dots but less than a filled area.
        EXPECT_EQ(focusPixels(view), 0) << view->Name();
        FocusOn(view);
        int32 marked = focusPixels(view);
        EXPECT_GT(marked, 10) << view->Name();
        EXPECT_LT(marked, 400) << view->Name();
    }
}

} // namespace
} // namespace control_test
