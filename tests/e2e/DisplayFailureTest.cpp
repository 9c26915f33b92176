// SPDX-License-Identifier: MIT
// An X server that stops answering, or goes: the program ends with status 1 and one line on
// standard error, within a bound, and never hangs.

#include "tests/e2e/MoxcelE2eTest.h"

#include <csignal>

namespace e2e {
namespace {

using DisplayFailureTest = MoxcelE2eTest;

TEST_F(DisplayFailureTest, AQuitWhileTheXServerIsStoppedEndsWithinItsBound) {
    ASSERT_TRUE(xvfb->Freeze());
    const bool signalled = moxcel->Signal(SIGTERM);
    std::optional<int> status = WaitForExit();
    ASSERT_TRUE(xvfb->Thaw());
    ASSERT_TRUE(signalled);
    ASSERT_TRUE(status) << "still running " << kQuitBound.count() << " s after SIGTERM";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(ErrorOutput(),
              "moxcel: the display gave no answer for 2 s while quitting; ending without it\n");
}

TEST_F(DisplayFailureTest, ALostXServerEndsTheProgramWithOneLine) {
    ASSERT_TRUE(xvfb->Kill());
    std::optional<int> status = WaitForExit();
    ASSERT_TRUE(status) << "still running " << kQuitBound.count() << " s after the X server went";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(ErrorOutput(), "moxcel: lost the display " + xvfb->Name() +
                                 ": the connection to the X server broke\n");
}

} // namespace
} // namespace e2e
