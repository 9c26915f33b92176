// SPDX-License-Identifier: MIT
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <latch>
#include <semaphore>

namespace interface_test {
namespace {

struct Sample {
    BPoint where;
    uint32 buttons;
};

std::ostream& operator<<(std::ostream& out, const Sample& sample) {
    return out << "(" << sample.where.x << ", " << sample.where.y << ") buttons " << sample.buttons;
}

// The window's content is the screen's (100, 100) to (299, 299).
class MouseTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        window = new TestWindow(BRect(100, 100, 299, 299), "mouse", B_TITLED_WINDOW);
        back = new TestView(BRect(10, 10, 109, 109), "back");
        front = new TestView(BRect(60, 60, 159, 159), "front");
        window->AddChild(back);
        window->AddChild(front);
        window->Show();
        ASSERT_TRUE(Settle());
    }

    TestWindow* window = nullptr;
    TestView* back = nullptr;
    TestView* front = nullptr;
};

TEST_F(MouseTest, APressReachesTheTopmostViewUnderItInItsCoordinates) {
    display.Click(BPoint(170, 180)); // both views; the front one is on top
    display.Click(BPoint(120, 130)); // the back one only
    display.Click(BPoint(105, 290)); // no view of ours
    ASSERT_TRUE(Settle());

    ASSERT_EQ(front->downs.size(), 1u);
    EXPECT_EQ(front->downs[0], BPoint(10, 20));
    ASSERT_EQ(front->ups.size(), 1u);
    EXPECT_EQ(front->ups[0], BPoint(10, 20));
    ASSERT_EQ(back->downs.size(), 1u);
    EXPECT_EQ(back->downs[0], BPoint(10, 20));
}

TEST_F(MouseTest, TheViewThatGotThePressFollowsThePointerUntilTheRelease) {
    display.MoveMouse(BPoint(120, 130));
    display.Press(BPoint(120, 130));
    display.MoveMouse(BPoint(125, 135)); // inside "back"
    display.MoveMouse(BPoint(230, 230)); // over "front": still "back"'s
    display.MoveMouse(BPoint(400, 420)); // outside the window
    display.MoveMouse(BPoint(130, 130)); // back inside
    display.Release(BPoint(500, 30));    // outside the window
    display.MoveMouse(BPoint(130, 130)); // no button: hovering from here on
    display.MoveMouse(BPoint(131, 131));
    display.MoveMouse(BPoint(200, 200)); // into "front"
    display.MoveMouse(BPoint(600, 600)); // out of the window
    ASSERT_TRUE(Settle());

    // The display server also reports the pointer where a button goes down.
    const std::vector<TestView::Moved> backMoves = {
        {BPoint(10, 20), B_ENTERED_VIEW},   {BPoint(10, 20), B_INSIDE_VIEW},
        {BPoint(15, 25), B_INSIDE_VIEW},    {BPoint(120, 120), B_EXITED_VIEW},
        {BPoint(290, 310), B_OUTSIDE_VIEW}, {BPoint(20, 20), B_ENTERED_VIEW},
        {BPoint(20, 20), B_ENTERED_VIEW},   {BPoint(21, 21), B_INSIDE_VIEW},
        {BPoint(90, 90), B_EXITED_VIEW},
    };
    ASSERT_EQ(back->moves.size(), backMoves.size());
    for (size_t i = 0; i < backMoves.size(); ++i) {
        EXPECT_EQ(back->moves[i].where, backMoves[i].where) << "move " << i;
        EXPECT_EQ(back->moves[i].transit, backMoves[i].transit) << "move " << i;
    }
    ASSERT_EQ(back->ups.size(), 1u);
    EXPECT_EQ(back->ups[0], BPoint(390, -80));
    EXPECT_TRUE(front->ups.empty());

    ASSERT_EQ(front->moves.size(), 2u) << "no button held: the views under the pointer";
    EXPECT_EQ(front->moves[0].transit, B_ENTERED_VIEW);
    EXPECT_EQ(front->moves[1].transit, B_EXITED_VIEW);
    EXPECT_EQ(front->moves[1].where, BPoint(440, 440));
}

// GetMouse() inside MouseDown(): the press first, then the state as it is now, except that
// queued button changes come first, oldest first, with the moves before them dropped.
TEST_F(MouseTest, GetMouseGivesThePressThenTheCurrentStateWithoutSkippingButtonChanges) {
    std::binary_semaphore toTest{0}, toHook{0};
    std::vector<Sample> samples;
    back->onMouseDown = [&](BPoint) {
        auto sample = [&] {
            Sample taken;
            back->GetMouse(&taken.where, &taken.buttons, true);
            samples.push_back(taken);
        };
        sample();
        toTest.release();
        toHook.acquire();
        sample();
        toTest.release();
        toHook.acquire();
        sample();
        sample();
        sample();
        toTest.release();
        toHook.acquire();
        sample();
        sample();
    };
    // The view's origin is the screen's (110, 110).
    display.MoveMouse(BPoint(120, 130));
    display.Press(BPoint(120, 130));
    toTest.acquire();
    display.MoveMouse(BPoint(50, 40)); // outside the window, the button held
    toHook.release();
    toTest.acquire();
    display.MoveMouse(BPoint(400, 300));
    display.Release(BPoint(410, 310));
    display.Press(BPoint(280, 290));
    display.MoveMouse(BPoint(430, 330));
    toHook.release();
    toTest.acquire();
    display.Release(BPoint(440, 340));
    toHook.release();
    ASSERT_TRUE(Settle());

    const std::vector<std::pair<BPoint, uint32>> expected = {
        {BPoint(10, 20), 1},   // the press that started the gesture
        {BPoint(-60, -70), 1}, // as it is now, outside the window
        {BPoint(300, 200), 0}, // the queued release, the move before it dropped
        {BPoint(170, 180), 1}, // the queued press after it
        {BPoint(320, 220), 1}, // as it is now
        {BPoint(330, 230), 0}, // the queued release
        {BPoint(330, 230), 0}, // as it is now
    };
    ASSERT_EQ(samples.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(samples[i].where, expected[i].first) << "sample " << i << ": " << samples[i];
        EXPECT_EQ(samples[i].buttons, expected[i].second) << "sample " << i << ": " << samples[i];
    }
    // What GetMouse() took from the queue is not handed out again.
    EXPECT_TRUE(back->ups.empty());
    EXPECT_EQ(back->downs.size(), 1u);
}

TEST_F(MouseTest, AClickReleasedBeforeTheHookRunsStillReadsPressedThenReleased) {
    std::latch inHook(1), release(1);
    window->onMessage = [&](BMessage*) {
        inHook.count_down();
        release.wait();
    };
    window->PostMessage('busy');
    inHook.wait();
    // Both halves of the click wait in the queue before MouseDown() starts.
    display.Click(BPoint(120, 130));

    std::vector<Sample> samples;
    back->onMouseDown = [&](BPoint) {
        for (int i = 0; i < 3; ++i) {
            Sample taken;
            back->GetMouse(&taken.where, &taken.buttons);
            samples.push_back(taken);
        }
    };
    release.count_down();
    ASSERT_TRUE(Settle());

    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].buttons, 1u) << samples[0];
    EXPECT_EQ(samples[0].where, BPoint(10, 20));
    EXPECT_EQ(samples[1].buttons, 0u) << samples[1];
    EXPECT_EQ(samples[1].where, BPoint(10, 20));
    EXPECT_EQ(samples[2].buttons, 0u) << samples[2];
}

TEST_F(MouseTest, ButtonsChangedWhileOthersStayHeldReadAsTheStateNow) {
    std::binary_semaphore toTest{0}, toHook{0};
    std::vector<Sample> samples;
    back->onMouseDown = [&](BPoint) {
        for (int i = 0; i < 3; ++i) {
            Sample taken;
            back->GetMouse(&taken.where, &taken.buttons);
            samples.push_back(taken);
            if (i == 0) {
                toTest.release();
                toHook.acquire();
            }
        }
        toTest.release();
    };
    display.MoveMouse(BPoint(120, 130));
    display.Press(BPoint(120, 130));
    toTest.acquire();
    // Between two samples: the secondary button goes down, then the primary comes up, then
    // the secondary too.
    display.Press(BPoint(125, 135), B_SECONDARY_MOUSE_BUTTON);
    display.Release(BPoint(126, 136), B_PRIMARY_MOUSE_BUTTON);
    toHook.release();
    toTest.acquire();
    display.Release(BPoint(127, 137), B_SECONDARY_MOUSE_BUTTON);
    ASSERT_TRUE(Settle());

    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].buttons, 1u) << samples[0];
    EXPECT_EQ(samples[1].buttons, 2u) << "the state, not the press of the second button";
    EXPECT_EQ(samples[1].where, BPoint(16, 26));
    EXPECT_EQ(samples[2].buttons, 2u) << samples[2];
}

TEST_F(MouseTest, OutsideMouseDownGetMouseGivesTheStateAsItIsNow) {
    display.MoveMouse(BPoint(20, 700));
    Sample taken;
    window->Lock();
    back->GetMouse(&taken.where, &taken.buttons);
    window->Unlock();
    EXPECT_EQ(taken.where, BPoint(-90, 590));
    EXPECT_EQ(taken.buttons, 0u);
}

} // namespace
} // namespace interface_test
