// SPDX-License-Identifier: MIT
// Without a display the program says why in one line on standard error and fails.

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(NoDisplayTest, WritesOneLineOnStandardErrorAndFails) {
    Watchdog watchdog(std::chrono::seconds(60));
    const std::string folder = ::testing::TempDir();
    const std::string errors = folder + "moxcel-no-display.stderr";
    std::string reason;
    test_support::ChildProcess::Options options;
    options.program = MOXCEL_PROGRAM;
    options.outputPath = folder + "moxcel-no-display.stdout";
    options.errorPath = errors;
    options.withoutDisplay = true;
    auto moxcel = test_support::ChildProcess::Start(options, &reason);
    ASSERT_TRUE(moxcel) << reason;
    std::optional<int> status = moxcel->WaitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_NE(*status, 0);
    const std::string text = test_support::file_text(errors);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

} // namespace
} // namespace e2e
