// SPDX-License-Identifier: MIT
#include "platform/interface/CheckBox.h"

#include "tests/platform/interface/ControlTest.h"

namespace control_test {
namespace {

constexpr BRect kGridFrame(15, 10, 165, 40);
// The low point of the tick in the box, and a point on the label.
constexpr BPoint kOnTick(5, 18);
constexpr BPoint kOnLabel(40, 15);

class CheckBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        box = Add(new BCheckBox(kGridFrame, "grid", " Show grid ", new BMessage('stgd')));
        box->SetValue(B_CONTROL_ON);
        Show();
    }

    // Reads the screen, not the value, so it also shows that the box was redrawn: the tick is
    // dark, the empty box light.
    bool TickShown() { return Pixel(box, kOnTick).red < 100; }

    BCheckBox* box = nullptr;
};

TEST_F(CheckBoxTest, EachClickFlipsTheValueAndSends) {
    EXPECT_TRUE(TickShown());
    Click(box, kOnLabel);
    EXPECT_EQ(box->Value(), B_CONTROL_OFF);
    EXPECT_FALSE(TickShown());
    Click(box, kOnTick);
    EXPECT_EQ(box->Value(), B_CONTROL_ON);
    EXPECT_TRUE(TickShown());
    EXPECT_EQ(window->Codes(), (std::vector<uint32>{'stgd', 'stgd'}));
}

TEST_F(CheckBoxTest, ReleasedOutsideItNothingChanges) {
    // The release at y = 80 is below the box, whose bottom is at 30.
    Drag(box, kOnLabel, BPoint(40, 80));
    EXPECT_EQ(box->Value(), B_CONTROL_ON);
    EXPECT_TRUE(window->Codes().empty());
}

TEST_F(CheckBoxTest, AnyValueSetButOffIsOn) {
    // Off first, so that the tick's return can only come from the 7, which is stored as
    // B_CONTROL_ON.
    Locked([&] { box->SetValue(B_CONTROL_OFF); });
    EXPECT_FALSE(TickShown());
    Locked([&] { box->SetValue(7); });
    EXPECT_EQ(box->Value(), B_CONTROL_ON);
    EXPECT_TRUE(TickShown());
    EXPECT_TRUE(window->Codes().empty());
}

} // namespace
} // namespace control_test
