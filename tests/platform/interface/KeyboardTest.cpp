#include "tests/platform/interface/ControlTest.h"
#include "tests/platform/interface/PanelControls.h"

namespace control_test {
namespace {

class KeyboardTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        controls.AddTo(panel);
        Show();
    }

    BView* Focus() {
        window->Lock();
        BView* focus = window->CurrentFocus();
        window->Unlock();
        return focus;
    }

    void FocusOn(BView* view) {
        Locked([&] { view->MakeFocus(); });
    }

    PanelControls controls;
};

TEST_F(KeyboardTest, TabVisitsTheNavigableControlsInTurnAndWraps) {
    const std::vector<BView*> order = {controls.grid,  controls.zoom,      controls.speed,
                                       controls.start, controls.backColor, controls.frontColor,
                                       controls.kill,  controls.random,    controls.special,
                                       controls.about, controls.grid};
    for (BView* expected : order) {
        Type(B_TAB);
        EXPECT_EQ(Focus(), expected) << "expected " << expected->Name();
    }
    Type(B_TAB, B_SHIFT_KEY);
    EXPECT_EQ(Focus(), controls.about) << "Shift+Tab goes back";
}

TEST_F(KeyboardTest, SpaceOrEnterOperatesTheFocusedButtonOrCheckBox) {
    FocusOn(controls.random);
    Type(B_SPACE);
    Type(B_ENTER);
    FocusOn(controls.grid);
    Type(B_SPACE);
    EXPECT_EQ(controls.grid->Value(), B_CONTROL_OFF);
    Type(B_ENTER);
    EXPECT_EQ(controls.grid->Value(), B_CONTROL_ON);
    FocusOn(controls.zoom);
    Type(B_SPACE);
    EXPECT_EQ(controls.zoom->Value(), 15) << "Space leaves a slider as it is";
    EXPECT_EQ(window->Codes(), (std::vector<uint32>{'give', 'give', 'stgd', 'stgd'}));
}

TEST_F(KeyboardTest, ADisabledControlIsPassedOverAndIgnoresKeys) {
    FocusOn(controls.grid);
    Locked([&] { controls.grid->SetEnabled(false); });
    EXPECT_EQ(Focus(), nullptr) << "disabling takes the focus away";
    Locked([&] { controls.zoom->SetEnabled(false); });
    Type(B_TAB);
    EXPECT_EQ(Focus(), controls.speed);
    FocusOn(controls.zoom);
    Type(B_RIGHT_ARROW);
    EXPECT_EQ(controls.zoom->Value(), 15);
    Locked([&] { controls.zoom->SetEnabled(true); });
    FocusOn(controls.speed);
    Type(B_TAB, B_SHIFT_KEY);
    EXPECT_EQ(Focus(), controls.zoom) << "navigable again once enabled";
    EXPECT_TRUE(window->Codes().empty());
}

// The focus mark is quiet: a line of the navigation colour under the label, nothing else.
TEST_F(KeyboardTest, TheFocusedControlShowsAQuietMark) {
    const rgb_color focus = ui_color(B_NAVIGATION_BASE_COLOR);
    auto focusPixels = [&](BView* view) {
        int32 count = 0;
        BRect bounds = view->Bounds();
        for (float y = bounds.top; y <= bounds.bottom; ++y) {
            for (float x = bounds.left; x <= bounds.right; ++x)
                count += Pixel(view, BPoint(x, y)) == focus;
        }
        return count;
    };
    for (BView* view :
         {static_cast<BView*>(controls.grid), static_cast<BView*>(controls.zoom),
          static_cast<BView*>(controls.kill), static_cast<BView*>(controls.backColor)}) {
        EXPECT_EQ(focusPixels(view), 0) << view->Name();
        FocusOn(view);
        int32 marked = focusPixels(view);
        EXPECT_GT(marked, 10) << view->Name();
        EXPECT_LT(marked, 400) << view->Name();
    }
}

} // namespace
} // namespace control_test
