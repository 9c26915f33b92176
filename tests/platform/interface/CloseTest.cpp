// SPDX-License-Identifier: MIT
#include "platform/app/AppDefs.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <memory>

namespace interface_test {
namespace {

class CloseTest : public InterfaceTest {
protected:
    // Waits until the application has handled everything posted to it so far; at once if it
    // has ended.
    void SyncApplication() {
        int posted = ++syncsPosted;
        if (app->PostMessage(TestApplication::kSync) != B_OK)
            return;
        EXPECT_TRUE(display.WaitUntil([&] { return app->syncsHandled >= posted || appEnded; }));
    }

    // A window whose view sets viewGone[index] when it is destroyed.
    TestWindow* ShowWindow(window_type type, uint32 flags, int index) {
        auto* window = new TestWindow(BRect(100, 100, 299, 199), "closing", type, flags);
        window->AddChild(new WatchedView(window->Bounds(), &viewGone[index]));
        window->Show();
        EXPECT_TRUE(Settle());
        return window;
    }

    int syncsPosted = 0;
    // Members, since the windows left open are destroyed after the test's body.
    std::atomic<bool> viewGone[2] = {};
};

TEST_F(CloseTest, TheCloseBoxOfAQuitOnCloseWindowAsksTheApplicationAfterItsViewsAreGone) {
    std::atomic<bool> viewGoneWhenAsked{false};
    app->onQuitRequested = [&] { viewGoneWhenAsked = viewGone[0].load(); };
    TestWindow* window = ShowWindow(B_DOCUMENT_WINDOW, B_QUIT_ON_WINDOW_CLOSE, 0);
    BMessenger messenger(window);

    ASSERT_TRUE(display.ClickCloseBox(window));
    ASSERT_TRUE(display.WaitUntil([&] { return appEnded.load(); }));
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(app->quitRequests, 1);
    EXPECT_TRUE(viewGoneWhenAsked) << "the application was asked before the views were gone";
    EXPECT_TRUE(display.Server().Windows().empty());
}

struct Closing {
    const char* name;
    window_type type;
    uint32 flags;
    // How the user closes it: 'b' the close box, 'w' Ctrl+W, 'l' the native window destroyed
    // from outside.
    char how;
    bool closes;
    bool asksToQuit;
};

std::ostream& operator<<(std::ostream& out, const Closing& closing) {
    return out << closing.name << " by " << closing.how;
}

class ClosingTest : public CloseTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, ClosesTheWindowsThatHaveACloseBox) {
    const Closing& closing = GetParam();
    // Asked to quit, the application stays, so that its end does not close the other window.
    app->allowQuit = false;
    ShowWindow(B_TITLED_WINDOW, 0, 1);
    TestWindow* window = ShowWindow(closing.type, closing.flags, 0);
    BMessenger messenger(window);
    platform::NativeWindowId native = window->NativeWindow();
    switch (closing.how) {
    case 'b':
        ASSERT_TRUE(display.Server().RequestClose(native));
        break;
    case 'w':
        ASSERT_TRUE(display.Server().InjectKey('w', B_CONTROL_KEY, native));
        break;
    case 'l':
        ASSERT_TRUE(display.Server().DestroyFromOutside(native));
        break;
    }
    if (closing.closes)
        ASSERT_TRUE(display.WaitUntil([&] { return !messenger.IsValid(); }));
    else
        ASSERT_TRUE(Settle());
    SyncApplication();

    EXPECT_EQ(messenger.IsValid(), !closing.closes);
    EXPECT_EQ(viewGone[0].load(), closing.closes);
    EXPECT_EQ(app->quitRequests.load(), closing.asksToQuit ? 1 : 0);
    EXPECT_FALSE(viewGone[1]) << "another window closed";
    EXPECT_EQ(display.Server().Windows().size(), closing.closes ? 1u : 2u);
}

constexpr uint32 kNotClosable = B_NOT_CLOSABLE;

INSTANTIATE_TEST_SUITE_P(
    Windows, ClosingTest,
    ::testing::Values(
        Closing{"QuitOnClose", B_DOCUMENT_WINDOW, B_QUIT_ON_WINDOW_CLOSE, 'b', true, true},
        Closing{"QuitOnCloseByKey", B_DOCUMENT_WINDOW, B_QUIT_ON_WINDOW_CLOSE, 'w', true, true},
        Closing{"QuitOnCloseLost", B_DOCUMENT_WINDOW, B_QUIT_ON_WINDOW_CLOSE, 'l', true, true},
        Closing{"Titled", B_TITLED_WINDOW, B_NOT_RESIZABLE, 'b', true, false},
        Closing{"TitledByKey", B_TITLED_WINDOW, B_NOT_RESIZABLE, 'w', true, false},
        Closing{"TitledLost", B_TITLED_WINDOW, 0, 'l', true, false},
        Closing{"NotClosable", B_TITLED_WINDOW, kNotClosable, 'b', false, false},
        Closing{"NotClosableByKey", B_TITLED_WINDOW, kNotClosable, 'w', false, false},
        Closing{"Modal", B_MODAL_WINDOW, B_NOT_RESIZABLE, 'b', false, false},
        Closing{"ModalByKey", B_MODAL_WINDOW, B_NOT_RESIZABLE, 'w', false, false},
        Closing{"ModalLost", B_MODAL_WINDOW, B_NOT_RESIZABLE, 'l', true, false}),
    [](const ::testing::TestParamInfo<Closing>& param) { return std::string(param.param.name); });

TEST_F(CloseTest, AWindowThatRefusesStaysOpen) {
    TestWindow* window = ShowWindow(B_DOCUMENT_WINDOW, B_QUIT_ON_WINDOW_CLOSE, 0);
    window->allowQuit = false;
    ASSERT_TRUE(display.ClickCloseBox(window));
    ASSERT_TRUE(Settle());
    SyncApplication();
    EXPECT_FALSE(viewGone[0]);
    EXPECT_EQ(app->quitRequests, 0);
    EXPECT_EQ(display.Server().Windows().size(), 1u);
}

TEST_F(CloseTest, CtrlQAsksTheApplicationToQuitAndItsEndClosesTheWindows) {
    TestWindow* first = ShowWindow(B_TITLED_WINDOW, 0, 0);
    ShowWindow(B_MODAL_WINDOW, 0, 1);
    // Refused, the quit leaves every window open: Ctrl+Q only asks the application.
    app->allowQuit = false;
    ASSERT_TRUE(display.TypeKey('q', B_CONTROL_KEY, first));
    ASSERT_TRUE(display.WaitUntil([&] { return app->quitRequests == 1; }));
    ASSERT_TRUE(Settle());
    SyncApplication();
    EXPECT_FALSE(appEnded);
    EXPECT_FALSE(viewGone[0]) << "Ctrl+Q closed a window itself";
    EXPECT_EQ(display.Server().Windows().size(), 2u);

    app->allowQuit = true;
    ASSERT_TRUE(display.TypeKey('q', B_CONTROL_KEY, first));
    ASSERT_TRUE(display.WaitUntil([&] { return appEnded.load(); }));
    EXPECT_EQ(app->quitRequests, 2);
    // The loop's end has closed both before Run() returned.
    EXPECT_TRUE(viewGone[0]);
    EXPECT_TRUE(viewGone[1]);
    EXPECT_TRUE(display.Server().Windows().empty());
    EndApplication();
}

// Deleting the application closes the windows still open while some of them close themselves
// on their own threads: each is destroyed once, and nothing races (the sanitizer builds watch).
TEST(ApplicationEndTest, ClosesTheWindowsStillOpenWhileSomeCloseThemselves) {
    Watchdog watchdog{60};
    platform::testing::HeadlessDisplay display;
    for (int round = 0; round < 25; ++round) {
        auto* app = new TestApplication;
        std::thread loop([app] { app->Run(); });
        constexpr int kWindows = 4;
        std::atomic<bool> gone[kWindows] = {};
        TestWindow* windows[kWindows];
        for (int i = 0; i < kWindows; ++i) {
            windows[i] =
                new TestWindow(BRect(100 + 50 * i, 100, 199 + 50 * i, 199), "window",
                               B_TITLED_WINDOW, i == 0 ? uint32(B_QUIT_ON_WINDOW_CLOSE) : 0u);
            windows[i]->AddChild(new WatchedView(windows[i]->Bounds(), &gone[i]));
            windows[i]->onMessage = [window = windows[i]](BMessage*) { window->Quit(); };
            windows[i]->Show();
        }
        // Two close themselves (one by its close box), while the application ends. The click
        // comes first: once the first window's quit is posted, the second may be deleted.
        display.ClickCloseBox(windows[1]);
        windows[0]->PostMessage('quit');
        app->PostMessage(B_QUIT_REQUESTED);
        loop.join();
        delete app;
        for (int i = 0; i < kWindows; ++i)
            ASSERT_TRUE(gone[i]) << "round " << round << ", window " << i;
        ASSERT_TRUE(display.Server().Windows().empty()) << "round " << round;
    }
}

} // namespace
} // namespace interface_test
