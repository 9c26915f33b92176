// SPDX-License-Identifier: MIT
#include "tests/platform/interface/ControlTest.h"

#include "tests/platform/app/TestLooper.h"
#include "tests/platform/interface/ControlSet.h"

#include <latch>
#include <thread>

namespace control_test {
namespace {

class BControlTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The panel exists only once the base SetUp() has run, and adding comes before Show() so
        // that the first drawing has the controls.
        controls.AddTo(panel);
        Show();
    }

    // The darkest channel of a control's pixels: its text and borders.
    uint8 Darkest(BView* view) {
        // The least of the three channels counts, so pure blue (0, 0, 255) reads 0 just as black
        // does.
        uint8 darkest = 255;
        BRect bounds = view->Bounds();
        for (float y = bounds.top; y <= bounds.bottom; ++y) {
            for (float x = bounds.left; x <= bounds.right; ++x) {
                rgb_color color = Pixel(view, BPoint(x, y));
                darkest = std::min({darkest, color.red, color.green, color.blue});
            }
        }
        return darkest;
    }

    ControlSet controls;
};

TEST_F(BControlTest, ADisabledControlLooksDisabledAndSendsNothing) {
    struct Case {
        BControl* control;
        BPoint press, release;
    };
    const Case cases[] = {
        {controls.check, BPoint(5, 15), BPoint(5, 15)},
        {controls.slider, BPoint(10, 22), BPoint(160, 22)},
        {controls.color, BPoint(60, 8), BPoint(150, 8)},
        {controls.act, BPoint(40, 15), BPoint(40, 15)},
    };
    for (const Case& c : cases) {
        int32 value = c.control->Value();
        // The colour control has no text: its ramps start at black.
        uint8 enabledInk = Darkest(c.control);
        Locked([&] { c.control->SetEnabled(false); });
        EXPECT_FALSE(c.control->IsEnabled());
        // With an enabled ink of 0, the disabled one must be at least 41.
        EXPECT_GT(Darkest(c.control), enabledInk + 40) << c.control->Name();
        Drag(c.control, c.press, c.release);
        EXPECT_EQ(c.control->Value(), value) << c.control->Name();
    }
    EXPECT_TRUE(window->Codes().empty());
}

TEST_F(BControlTest, AControlWithATargetSendsThereInstead) {
    auto* looper = new TestLooper;
    // The looper handles the message on its own thread, so the latch, not Settle(), tells when it
    // has arrived.
    std::latch arrived(1);
    std::atomic<uint32> received{0};
    looper->onMessage = [&](BMessage* message) {
        received = message->what;
        arrived.count_down();
    };
    looper->Run();
    Locked([&] { EXPECT_EQ(controls.more->SetTarget(looper), B_OK); });
    Click(controls.more, BPoint(40, 15));
    arrived.wait();
    EXPECT_EQ(received, uint32('more'));
    EXPECT_TRUE(window->Codes().empty());
    looper->Quit();
}

// Values are read by other threads (the application's settings) while the user drags.
TEST_F(BControlTest, ValuesMayBeReadFromAnotherThreadWhileTheUserDrags) {
    std::atomic<bool> done{false};
    std::atomic<int32> outOfRange{0};
    std::thread reader([&] {
        while (!done) {
            int32 zoom = controls.slider->Value();
            outOfRange += zoom < 5 || zoom > 25;
            std::this_thread::yield();
        }
    });
    // Both drags run far past an end of the slider, so its value must be held to 5 to 25. The
    // second presses near the right end, where the first left the thumb, and finishes at the
    // minimum.
    Drag(controls.slider, BPoint(85, 22), BPoint(600, 22), 50);
    Drag(controls.slider, BPoint(165, 22), BPoint(-600, 22), 50);
    // The reader loops until this is set; joining first would hang.
    done = true;
    reader.join();
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(controls.slider->Value(), 5);
}

} // namespace
} // namespace control_test
