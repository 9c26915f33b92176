// SPDX-License-Identifier: MIT
#include "platform/interface/ColorControl.h"

#include "tests/platform/interface/ControlTest.h"

#include <cmath>

namespace control_test {
namespace {

using ColorControl = Recording<BColorControl>;

constexpr BPoint kBackLeftTop(15, 170);
constexpr BPoint kFrontLeftTop(15, 315);

TEST(ColorControlValueTest, EncodesRedGreenAndBlueAboveAnEmptyLowByte) {
    BColorControl control(kBackLeftTop, B_CELLS_16x16, 1.0f, "backColor");
    struct Case {
        rgb_color color;
        uint32 value;
    };
    const Case cases[] = {
        {{170, 170, 170, 255}, 0xAAAAAA00u},
        {{115, 120, 184, 255}, 0x7378B800u},
        {{0, 0, 0, 255}, 0u},
        {{255, 255, 255, 255}, 0xFFFFFF00u},
        {{1, 2, 3, 0}, 0x01020300u},
    };
    for (const Case& c : cases) {
        control.SetValue(c.color);
        // Red is the top byte, then green, then blue: 115, 120, 184 are 0x73, 0x78, 0xB8 and give
        // 0x7378B800. The cast is needed as a red of 128 or more makes the int32 negative.
        EXPECT_EQ(uint32(control.Value()), c.value);
        rgb_color back = control.ValueAsColor();
        EXPECT_EQ(back, make_color(c.color.red, c.color.green, c.color.blue));
        // The low byte is filled on purpose and has to read back as zero.
        control.SetValue(int32(c.value | 0xffu));
        EXPECT_EQ(uint32(control.Value()), c.value) << "alpha is not stored";
    }
}

TEST(ColorControlSizeTest, FitsTheRoomThePanelLeavesIt) {
    BColorControl back(kBackLeftTop, B_CELLS_16x16, 1.0f, "backColor");
    BColorControl front(kFrontLeftTop, B_CELLS_16x16, 1.0f, "frontColor");
    EXPECT_EQ(back.Frame().LeftTop(), kBackLeftTop);
    // A rectangle includes both its edges, so it covers one pixel more than Width().
    EXPECT_LE(back.Frame().Width() + 1, 170);
    EXPECT_LT(back.Frame().bottom, 285) << "above the foreground caption";
    EXPECT_LT(front.Frame().bottom, 429) << "above the ridge";
    // The cell size and the layout are what size it.
    BColorControl bigger(kBackLeftTop, B_CELLS_16x16, 2.0f, "bigger");
    EXPECT_GT(bigger.Frame().Height(), back.Frame().Height());
    BColorControl narrower(kBackLeftTop, B_CELLS_8x32, 1.0f, "narrower");
    EXPECT_LT(narrower.Frame().Width(), back.Frame().Width());
}

class ColorControlTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        control = Add(
            new ColorControl(kBackLeftTop, B_CELLS_16x16, 1.0f, "backColor", new BMessage('sbcl')));
        control->SetValue(make_color(170, 170, 170));
        Show();
        // The ramps' rows: the runs of the right-hand column that are not panel colour.
        float right = control->Bounds().right;
        float top = -1;
        // Goes one row past the bottom, where onRamp is false without reading a pixel, so that a
        // ramp reaching the last row is closed too.
        for (float y = 0; y <= control->Bounds().bottom + 1; ++y) {
            bool onRamp =
                y <= control->Bounds().bottom && Pixel(control, BPoint(right, y)) != kPanelColor;
            if (onRamp && top < 0)
                top = y;
            if (!onRamp && top >= 0) {
                // The last row of the ramp is y - 1: rows 10 to 19 end at y = 20 and give floor(29
                // / 2) = 14.
                rampMiddles.push_back(std::floor((top + y - 1) / 2));
                top = -1;
            }
        }
        // The tests index these from the top: 0 is red, 1 green, 2 blue.
        ASSERT_EQ(rampMiddles.size(), 3u);
        // Across the red ramp's middle: the swatch, a gap, then the ramp's border.
        float x = 1;
        // The first loop crosses the swatch, the second the gap; x then stands on the ramp's
        // border, and one further is inside it.
        while (Pixel(control, BPoint(x, rampMiddles[0])) != kPanelColor)
            ++x;
        while (Pixel(control, BPoint(x, rampMiddles[0])) == kPanelColor)
            ++x;
        rampLeft = x + 1;
    }

    ColorControl* control = nullptr;
    std::vector<float> rampMiddles;
    float rampLeft = 0;
};

TEST_F(ColorControlTest, DraggingARampSetsItsChannelAndSendsEachChange) {
    BPoint from(rampLeft, rampMiddles[1]);
    // Starts at the green ramp's left end and goes far past the control to the right and below, so
    // the level has to stop at 255.
    Drag(control, from, from + BPoint(900, 300), 40);
    EXPECT_EQ(control->ValueAsColor(), make_color(170, 255, 170)) << "clamped at full green";
    std::vector<int32> sent = control->SentValues();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(uint32(sent.front()), 0xAA00AA00u) << "the press set green to 0";
    EXPECT_EQ(uint32(sent.back()), 0xAAFFAA00u);
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_NE(sent[i], sent[i - 1]) << "sent only when it changed";
    // Each recorded value has its message at the window.
    EXPECT_EQ(window->Codes().size(), sent.size());
    EXPECT_EQ(window->Codes().front(), uint32('sbcl'));

    // Pressed on blue but released left of the control at the red ramp's height: blue falls to 0
    // and red stays 170.
    Drag(control, BPoint(rampLeft + 40, rampMiddles[2]), BPoint(-500, rampMiddles[0]));
    EXPECT_EQ(control->ValueAsColor(), make_color(170, 255, 0))
        << "the ramp pressed is followed, to zero";
}

TEST_F(ColorControlTest, TheSwatchShowsTheColourAndTakesNoClicks) {
    // A third of the way to the ramps lies within the swatch.
    BPoint swatch(std::floor(rampLeft / 3), rampMiddles[1]);
    EXPECT_EQ(Pixel(control, swatch), make_color(170, 170, 170));
    Locked([&] { control->SetValue(make_color(115, 120, 184)); });
    EXPECT_EQ(Pixel(control, swatch), make_color(115, 120, 184));
    Click(control, swatch);
    EXPECT_EQ(control->ValueAsColor(), make_color(115, 120, 184));
    EXPECT_TRUE(window->Codes().empty()) << "neither SetValue nor the swatch sends";
}

TEST_F(ColorControlTest, KeysPickARampAndStepItsLevel) {
    // Keys go to the view with the focus.
    Locked([&] { control->MakeFocus(); });
    // Red is picked at first, so right makes it 171. Down picks green, and left makes that 169.
    // The first up returns to red, the second wraps round to blue, and right makes blue 171.
    const std::pair<uint32, rgb_color> steps[] = {
        {B_RIGHT_ARROW, make_color(171, 170, 170)}, {B_DOWN_ARROW, make_color(171, 170, 170)},
        {B_LEFT_ARROW, make_color(171, 169, 170)},  {B_UP_ARROW, make_color(171, 169, 170)},
        {B_UP_ARROW, make_color(171, 169, 170)},    {B_RIGHT_ARROW, make_color(171, 169, 171)},
    };
    for (auto [key, expected] : steps) {
        Type(key);
        EXPECT_EQ(control->ValueAsColor(), expected);
    }
    // Of the six keys only the three that changed a level sent; picking a ramp sends nothing.
    EXPECT_EQ(control->SentValues().size(), 3u);
}

} // namespace
} // namespace control_test
