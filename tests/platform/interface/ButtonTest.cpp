// SPDX-License-Identifier: MIT
#include "platform/interface/Button.h"

#include "tests/platform/interface/ControlTest.h"

namespace control_test {
namespace {

// In the window's coordinates, 170 wide and 30 high; the points below are in the button's own.
constexpr BRect kButtonFrame(15, 480, 185, 510);
constexpr BPoint kInside(40, 15);
// Below the button, whose bottom is at 30.
constexpr BPoint kOutside(40, 60);
// A point of the face clear of the label.
constexpr BPoint kFace(6, 15);

class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        button = Add(new BButton(kButtonFrame, "random", "Random Pattern", new BMessage('give')));
        Show();
    }

    BButton* button = nullptr;
};

TEST_F(ButtonTest, AClickSendsItsMessageToItsWindow) {
    Click(button, kInside);
    EXPECT_EQ(window->Codes(), std::vector<uint32>{'give'});
}

TEST_F(ButtonTest, OnlyAPrimaryPressReleasedOverItSends) {
    struct Gesture {
        const char* what;
        BPoint from, to;
        uint32 buttons;
    };
    const Gesture gestures[] = {
        {"released outside", kInside, kOutside, B_PRIMARY_MOUSE_BUTTON},
        {"pressed outside, released inside", kOutside, kInside, B_PRIMARY_MOUSE_BUTTON},
        {"secondary button", kInside, kInside, B_SECONDARY_MOUSE_BUTTON},
    };
    // The codes are not cleared between gestures, so one wrong send also fails the gestures after
    // it.
    for (const Gesture& gesture : gestures) {
        display.MoveMouse(OnScreen(button, gesture.from));
        display.Press(OnScreen(button, gesture.from), gesture.buttons);
        // Moved while the button is down, so that the control sees the pointer leave or enter
        // before the release.
        display.MoveMouse(OnScreen(button, gesture.to));
        display.Release(OnScreen(button, gesture.to), gesture.buttons);
        // Waiting comes first, as a message still on its way would make the list look empty.
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(window->Codes().empty()) << gesture.what;
    }
}

TEST_F(ButtonTest, LooksPressedOnlyWhileHeldOverIt) {
    // Both looks are taken from the screen and compared, so no exact shade is fixed; pressed need
    // only be darker.
    rgb_color up = Pixel(button, kFace);
    display.MoveMouse(OnScreen(button, kInside));
    display.Press(OnScreen(button, kInside));
    ASSERT_TRUE(Settle());
    rgb_color pressed = Pixel(button, kFace);
    EXPECT_LT(pressed.red, up.red);
    display.MoveMouse(OnScreen(button, kOutside));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pixel(button, kFace), up);
    display.MoveMouse(OnScreen(button, kInside));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pixel(button, kFace), pressed);
    display.Release(OnScreen(button, kInside));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pixel(button, kFace), up);
    // Leaving and coming back while held still makes one press, with one message.
    EXPECT_EQ(window->Codes(), std::vector<uint32>{'give'});
}

// The application swaps the label and the message of its Start/Stop button after each press;
// the message given up is freed (a leak shows under AddressSanitizer).
TEST_F(ButtonTest, AButtonGivenANewMessageSendsTheNewOne) {
    Locked([&] {
        button->SetLabel("Stop");
        button->SetMessage(new BMessage('psgm'));
    });
    EXPECT_STREQ(button->Label(), "Stop");
    EXPECT_EQ(button->Command(), uint32('psgm'));
    Click(button, kInside);
    Locked([&] {
        button->SetLabel("Start");
        button->SetMessage(new BMessage('stgm'));
    });
    Click(button, kInside);
    // Each click sent the message set at that moment, and the first one, 'give', never went out.
    EXPECT_EQ(window->Codes(), (std::vector<uint32>{'psgm', 'stgm'}));
}

TEST_F(ButtonTest, ANewLabelIsDrawnCentred) {
    // Finds the columns, from 2 to 168, that hold a dark pixel in rows 8 to 22, which leaves the
    // button's edges out. The break lists a column once, and the scan runs left to right, so
    // front() and back() are the label's two ends.
    auto labelColumns = [&] {
        std::vector<int32> columns;
        for (float x = 2; x <= kButtonFrame.Width() - 2; ++x) {
            for (float y = 8; y <= 22; ++y) {
                if (Pixel(button, BPoint(x, y)).red < 120) {
                    columns.push_back(int32(x));
                    break;
                }
            }
        }
        return columns;
    };
    std::vector<int32> before = labelColumns();
    Locked([&] { button->SetLabel("Kill All"); });
    std::vector<int32> after = labelColumns();
    // front() and back() below need a column to read.
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_LT(after.back() - after.front(), before.back() - before.front());
    float middle = kButtonFrame.Width() / 2;
    // The middle is 85; the slack of 3 allows for uneven room around the letters.
    EXPECT_NEAR((after.front() + after.back()) / 2.0f, middle, 3);
    EXPECT_NEAR((before.front() + before.back()) / 2.0f, middle, 3);
}

} // namespace
} // namespace control_test
