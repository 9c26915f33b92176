// SPDX-License-Identifier: MIT
// On a high-density screen: the scale chosen at start-up from MOXCEL_SCALE, GDK_SCALE or the X
// resources' Xft.dpi, and the program drawn that many times larger.

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/Watchdog.h"
#include "tests/support/XvfbDisplay.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(ScaleAtStartUp, AnUnusableScaleVariableEndsTheStartWithOneLine) {
    if (!test_support::XvfbDisplay::IsInstalled())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    Watchdog watchdog(std::chrono::seconds(60));
    std::string reason;
    std::unique_ptr<test_support::XvfbDisplay> xvfb(test_support::XvfbDisplay::Start(&reason));
    ASSERT_TRUE(xvfb) << reason;
    const std::string folder = ::testing::TempDir();
    for (const char* value : {"0", "5", "2.0", "big", " 2"}) {
        SCOPED_TRACE(value);
        setenv("MOXCEL_SCALE", value, 1);
        test_support::ChildProcess::Options options;
        options.program = MOXCEL_PROGRAM;
        options.outputPath = folder + "moxcel-scale.stdout";
        options.errorPath = folder + "moxcel-scale.stderr";
        auto moxcel = test_support::ChildProcess::Start(options, &reason);
        ASSERT_TRUE(moxcel) << reason;
        std::optional<int> status = moxcel->WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(status) << "still running with MOXCEL_SCALE=" << value;
        EXPECT_EQ(*status, 1);
        EXPECT_EQ(test_support::file_text(options.errorPath),
                  std::string("moxcel: MOXCEL_SCALE must be a whole number from 1 to 4 (got '") +
                      value + "')\n");
        EXPECT_EQ(test_support::file_text(options.outputPath), "");
    }
    unsetenv("MOXCEL_SCALE");
}

} // namespace
} // namespace e2e
