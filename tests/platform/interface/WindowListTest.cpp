// SPDX-License-Identifier: MIT
// Reaching a window from its messenger alone: locked while it lives, never once it has gone.

#include "platform/interface/private/WindowList.h"

#include "platform/app/AppDefs.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <algorithm>

namespace interface_test {
namespace {

using WindowListTest = InterfaceTest;

TEST_F(WindowListTest, LockWindowGivesTheWindowLockedWhileItLivesAndNullOnceItHasGone) {
    auto* window = new TestWindow(BRect(100, 100, 299, 199), "listed", B_TITLED_WINDOW);
    window->Show();
    ASSERT_TRUE(Settle());
    const BMessenger messenger(window);
    // The list holds messengers, not pointers, so the window is looked up by comparing messengers.
    const std::vector<BMessenger> listed = platform::WindowList::Windows();
    EXPECT_NE(std::find(listed.begin(), listed.end(), messenger), listed.end());

    BWindow* locked = platform::WindowList::LockWindow(messenger);
    ASSERT_EQ(locked, window);
    EXPECT_TRUE(window->IsLocked());
    // LockWindow() leaves the lock with its caller. Kept any longer, it would stop the window's
    // thread from handling the quit request below.
    window->Unlock();

    window->PostMessage(B_QUIT_REQUESTED);
    // The window goes away on its own thread, so the test waits for the messenger to turn invalid;
    // the window pointer must not be used after this.
    ASSERT_TRUE(display.WaitUntil([&] { return !messenger.IsValid(); }));
    EXPECT_EQ(platform::WindowList::LockWindow(messenger), nullptr);
    // A messenger without a target gives null as well.
    EXPECT_EQ(platform::WindowList::LockWindow(BMessenger()), nullptr);
}

} // namespace
} // namespace interface_test
