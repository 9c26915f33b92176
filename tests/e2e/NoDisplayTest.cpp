// SPDX-License-Identifier: MIT
// Without a display the program says why in one line on standard error and fails.

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/OwnTempPath.h"
#include "tests/support/Watchdog.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// With SDL_VIDEODRIVER naming a driver that needs no X display, too: the program speaks X11 only.
TEST(NoDisplayTest, WritesOneLineNamingDisplayOnStandardErrorAndFails) {
    Watchdog watchdog(std::chrono::seconds(60));
    const std::string output = test_support::own_temp_path("moxcel-no-display", ".stdout");
    const std::string errors = test_support::own_temp_path("moxcel-no-display", ".stderr");
    for (const char* driver : {"", "dummy", "wayland"}) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
        std::string reason;
        test_support::ChildProcess::Options options;
        options.program = MOXCEL_PROGRAM;
        options.outputPath = output;
        options.errorPath = errors;
        options.withoutDisplay = true;
        if (*driver != '\0')
            options.environment = {std::string("SDL_VIDEODRIVER=") + driver};
        auto moxcel = test_support::ChildProcess::Start(options, &reason);
        ASSERT_TRUE(moxcel) << reason;
        std::optional<int> status = moxcel->WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(status) << "still running without a display";
        EXPECT_NE(*status, 0);
        const std::string text = test_support::file_text(errors);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_NE(text.find("DISPLAY"), std::string::npos) << text;
    }
    std::remove(output.c_str());
    std::remove(errors.c_str());
}

} // namespace
} // namespace e2e
