// SPDX-License-Identifier: MIT
// Ctrl+V in the real program against a holder of the clipboard that sends its text a byte at a
// time, slowly enough that it never stalls: the paste gives up at the overall bound with an
// alert, and the next paste, from another holder, lands.

#include "platform/server/DisplayClipboard.h"
#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/X11Peer.h"
#include "tests/support/Xclip.h"

#include <thread>

namespace e2e {
namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";

class HostileHolderE2eTest : public MoxcelE2eTest {
protected:
    void SetUp() override {
        if (!test_support::Xclip::IsInstalled())
            GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
        MoxcelE2eTest::SetUp();
    }
};

TEST_F(HostileHolderE2eTest, APasteFromADrippingHolderEndsInAnAlertAndTheNextOneLands) {
    auto peer = test_support::X11Peer::Connect();
    auto dripper = test_support::X11Peer::Connect();
    ASSERT_TRUE(peer && dripper);
    std::thread dripping([&] {
        dripper->DripClipboard("x = 3, y = 3\nbo$2bo$3o!\n", std::chrono::milliseconds(1500));
    });
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(0));
    const auto pasted = std::chrono::steady_clock::now();
    ASSERT_TRUE(pressKeys(onCell({5, 5}), "ctrl+v"));
    EXPECT_NE(WaitForWindow(kAlertTitle, std::chrono::seconds(40)), 0ul) << "no alert";
    // The bound cannot pass early; on a busy machine the alert may come later.
    EXPECT_GE(std::chrono::steady_clock::now() - pasted, platform::DisplayClipboard::kReadBound);
    ASSERT_TRUE(typeKeys("Escape"));
    EXPECT_TRUE(WaitUntilClosed(kAlertTitle));

    const unsigned long dripping_holder = peer->ClipboardOwner();
    auto xclip = test_support::Xclip::Serve("bo$2bo$3o!\n");
    ASSERT_TRUE(xclip);
    ASSERT_TRUE(peer->WaitForClipboardOwnerOtherThan(dripping_holder));
    ASSERT_TRUE(pressKeys(onCell({20, 7}), "ctrl+v"));
    EXPECT_EQ(WaitForBoard("pasted", {{21, 7}, {22, 8}, {20, 9}, {21, 9}, {22, 9}}), "");
    dripping.join();
}

} // namespace
} // namespace e2e
