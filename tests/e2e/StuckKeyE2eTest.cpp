// SPDX-License-Identifier: MIT
// A key whose release never comes: an automation tool presses Escape for the about box or the
// chooser, which closes on the press, and the release never comes (`xdotool key --window`
// fails to send it to the window that is gone), so the X server holds the key down and repeats
// it. The dialog opened next must stay open, though the repeats reach it; a key held in the
// window that took its press still repeats there.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/X11Peer.h"

#include <functional>
#include <tuple>

namespace e2e {
namespace {

struct DialogCase {
    const char* name;
    ScreenPoint button;
    const char* title;
    // A pixel of the dialog that shows once it is drawn.
    ScreenPoint pixel;
    uint32 colour;
    // Where a click closes it.
    ScreenPoint close;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

class StuckKeyE2eTest
    : public MoxcelE2eTest,
      public ::testing::WithParamInterface<std::tuple<DialogCase, test_support::Desktop>> {
protected:
    bool WithWindowManager() const override {
        return std::get<1>(GetParam()) == test_support::Desktop::Openbox;
    }
    const DialogCase& Dialog() const { return std::get<0>(GetParam()); }

    void SetUp() override {
        MoxcelE2eTest::SetUp();
        if (HasFatalFailure())
            return;
        // Repeats that begin long before the next dialog can open, and come often.
        auto peer = test_support::X11Peer::Connect();
        ASSERT_TRUE(peer);
        peer->SetKeyRepeat(std::chrono::milliseconds(20), std::chrono::milliseconds(30));
    }

    // Opens the dialog and waits until it is drawn; false when it is not, or closed again.
    bool OpenDialog(const std::string& label) {
        const DialogCase& c = Dialog();
        Click(c.button);
        if (WaitForWindow(c.title) == 0)
            return false;
        return WaitForScreen(label, [&](const platform::PixelBuffer& s) {
            return (s.Pixel(c.pixel.x, c.pixel.y) & 0xffffff) == c.colour;
        });
    }
};

TEST_P(StuckKeyE2eTest, TheDialogOpenedNextStaysOpen) {
    const DialogCase& c = Dialog();
    ASSERT_TRUE(OpenDialog("first"));
    // With the keyboard, the tool presses the key through the X server, which then holds it.
    const unsigned long dialog = WaitForWindow(c.title);
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (focusedWindow() != dialog && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_EQ(focusedWindow(), dialog) << "the dialog never took the keyboard";
    ASSERT_TRUE(holdKeys("Escape"));
    ASSERT_TRUE(WaitUntilClosed(c.title)) << "the press did not close it";

    // The X server repeats Escape from now on, to whichever window has the keyboard.
    EXPECT_TRUE(OpenDialog("second")) << "it closed itself as it opened";
    EXPECT_NE(WaitForWindow(c.title), 0ul);
    ASSERT_TRUE(releaseKeys("Escape"));
    EXPECT_NE(WaitForWindow(c.title), 0ul);
    Click(c.close);
    EXPECT_TRUE(WaitUntilClosed(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, StuckKeyE2eTest,
    ::testing::Combine(::testing::Values(
                           // The about box's picture at its top-left corner, (207, 236); its button
                           // in the middle.
                           DialogCase{"About",
                                      panelMiddle(175, 5, 195, 25),
                                      kAboutTitle,
                                      {207, 236},
                                      0xDCDEEE,
                                      {207 + 477, 236 + 275}},
                           // The chooser's last row, and its Cancel button.
                           DialogCase{"Chooser",
                                      panelMiddle(15, 440, 185, 470),
                                      kChooserTitle,
                                      {362 + 5, 184 + 380},
                                      0xCECECE,
                                      {362 + 265, 184 + 19}}),
                       ::testing::Values(test_support::Desktop::Bare,
                                         test_support::Desktop::Openbox)),
    [](const ::testing::TestParamInfo<std::tuple<DialogCase, test_support::Desktop>>& param) {
        return std::string(std::get<0>(param.param).name) +
               test_support::desktop_label(std::get<1>(param.param));
    });

// Held in the window that took its press, a key goes on repeating there: the arrow scrolls
// the board step after step.
using HeldKeyE2eTest = MoxcelE2eTest;

TEST_F(HeldKeyE2eTest, AKeyHeldInItsWindowRepeats) {
    ASSERT_TRUE(click(onCell({10, 10})));
    ASSERT_EQ(WaitForBoard("cell", {{10, 10}}), "");
    ASSERT_TRUE(holdKeys("Right"));
    // Each step scrolls 16 pixels: the cell, 150 pixels in, leaves the view after 11 steps,
    // which one press never makes.
    const bool scrolled = WaitForScreen(
        "scrolled", [](const platform::PixelBuffer& s) { return cellsShown(s, {}).empty(); });
    ASSERT_TRUE(releaseKeys("Right"));
    EXPECT_TRUE(scrolled) << "the held key did not repeat";
}

} // namespace
} // namespace e2e
