// SPDX-License-Identifier: MIT
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <vector>

namespace interface_test {
namespace {

using platform::testing::same_color;

constexpr rgb_color kFirst = {200, 30, 30, 255};
constexpr rgb_color kSecond = {30, 160, 60, 255};

class UpdateTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        window = new TestWindow(BRect(100, 100, 199, 199), "updates", B_TITLED_WINDOW);
        view = new FilledView(window->Bounds(), kFirst);
        window->AddChild(view);
        window->Show();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(view->updates.size(), 1u);
    }

    rgb_color At(float x, float y) { return display.WindowPixel(window, BPoint(x, y)); }

    TestWindow* window = nullptr;
    FilledView* view = nullptr;
};

TEST_F(UpdateTest, InvalidationsBeforeTheUpdateMakeOneDraw) {
    window->Lock();
    view->SetHighColor(kSecond);
    // The window stays locked for the whole loop, so its thread cannot draw between two calls. The
    // strips are one pixel wide, since BRect edges are inclusive, and i % 20 moves them over x =
    // 60 to 79.
    for (int i = 0; i < 500; ++i) {
        view->Invalidate(BRect(10, 10, 19, 19));
        view->Invalidate(BRect(float(60 + i % 20), 60, float(60 + i % 20), 69));
    }
    window->Unlock();
    ASSERT_TRUE(Settle());

    ASSERT_EQ(view->updates.size(), 2u) << "the invalidations were not coalesced";
    EXPECT_EQ(view->updates[1], BRect(10, 10, 79, 69)) << "the bounds of what was invalidated";
    // Only what was invalidated is drawn, not everything within those bounds.
    EXPECT_TRUE(same_color(At(10, 10), kSecond));
    EXPECT_TRUE(same_color(At(79, 69), kSecond));
    // Both points lie inside the update's bounds but outside the invalidated areas; x = 20 is just
    // past the square's inclusive right edge at 19.
    EXPECT_TRUE(same_color(At(40, 40), kFirst));
    EXPECT_TRUE(same_color(At(20, 10), kFirst));
}

TEST_F(UpdateTest, InvalidateFromAnotherThreadReturnsWhileTheWindowIsBusy) {
    std::latch inHook(1);
    std::promise<void> releaseHook;
    std::shared_future<void> released = releaseHook.get_future().share();
    window->onMessage = [&](BMessage*) {
        inHook.count_down();
        released.wait();
    };
    window->PostMessage('busy');
    inHook.wait();

    // The window's thread holds its lock in the hook; these must not wait for it.
    std::future<void> invalidations = std::async(std::launch::async, [this] {
        for (int i = 0; i < 1000; ++i) {
            view->Invalidate();
            view->Invalidate(BRect(0, 0, float(i % 50), 10));
        }
    });
    bool returned = invalidations.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // The hook is released before the assertion, because a failed ASSERT returns at once and the
    // destructor of the std::async future would then wait for a thread that may itself be stuck
    // behind the hook.
    releaseHook.set_value();
    ASSERT_TRUE(returned) << "Invalidate() waited for the window's thread";
    ASSERT_TRUE(Settle());
    // SetUp's draw plus a single one for all 2000 calls.
    EXPECT_EQ(view->updates.size(), 2u);
}

// A view tells, inside Draw(), an update that repaints all of it from one that repaints a part
// (even a part whose bounds are the whole view) and from a hook's own call.
TEST_F(UpdateTest, IsUpdatingAllTellsAWholeUpdateFromAPartAndFromADirectCall) {
    std::vector<bool> whole;
    view->onDraw = [&](BRect update) {
        whole.push_back(view->IsUpdatingAll());
        view->FillRect(update);
    };
    window->onMessage = [&](BMessage*) { view->Draw(view->Bounds()); };
    struct Case {
        const char* what;
        std::function<void()> cause;
        bool expected;
    };
    const Case cases[] = {
        {"the whole view", [&] { view->Invalidate(); }, true},
        {"a rectangle beyond its bounds", [&] { view->Invalidate(BRect(-5, -5, 300, 300)); }, true},
        {"a part", [&] { view->Invalidate(BRect(10, 10, 19, 19)); }, false},
        {"two strips whose bounds are the view's",
         [&] {
             view->Invalidate(BRect(0, 0, 99, 9));
             view->Invalidate(BRect(0, 0, 9, 99));
         },
         false},
        {"a hook's own call", [&] { window->PostMessage('draw'); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        whole.clear();
        window->Lock();
        c.cause();
        window->Unlock();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(whole, std::vector<bool>{c.expected});
    }
}

TEST_F(UpdateTest, InvalidatingAViewOutsideAShownWindowIsHarmless) {
    FilledView loose(BRect(0, 0, 9, 9), kSecond);
    loose.Invalidate();
    loose.Invalidate(BRect(0, 0, 5, 5));

    auto* hidden = new TestWindow(BRect(300, 300, 339, 339), "hidden", B_TITLED_WINDOW);
    auto* inHidden = new FilledView(hidden->Bounds(), kSecond);
    hidden->AddChild(inHidden);
    inHidden->Invalidate();
    // Quit() needs the window locked and destroys it together with inHidden.
    hidden->Lock();
    hidden->Quit();

    window->Lock();
    window->Hide();
    view->Invalidate();
    window->Unlock();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view->updates.size(), 1u) << "a hidden window drew";

    window->Lock();
    window->Show();
    window->Unlock();
    ASSERT_TRUE(Settle());
    // Invalidating while hidden and showing again add one draw between them, not two.
    EXPECT_EQ(view->updates.size(), 2u) << "showing again did not redraw";
    EXPECT_TRUE(same_color(At(50, 50), kFirst));
}

} // namespace
} // namespace interface_test
