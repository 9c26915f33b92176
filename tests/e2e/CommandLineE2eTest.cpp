// SPDX-License-Identifier: MIT
// The command line as a person types it: help, version and usage errors need no display; a
// FILE that cannot be read is said on standard error and the program starts all the same;
// --quiet leaves out the diagnostic lines.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/OwnTempPath.h"
#include "tests/support/Watchdog.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(CommandLineWithoutDisplay, HelpVersionAndUsageErrorsEndAtOnce) {
    Watchdog watchdog(std::chrono::seconds(60));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "Usage: moxcel [--help] [--version] [--quiet] [--info] [FILE]\n", ""},
        {{"--version"}, 0, "moxcel " MOXCEL_VERSION_FOR_TESTS "\n", ""},
        {{"--bogus"}, 2, "", "moxcel: unknown option '--bogus'\nUsage: moxcel"},
        {{"a.rle", "b.rle"}, 2, "", "moxcel: only one FILE may be given\nUsage: moxcel"},
    };
    const std::string out = test_support::own_temp_path("moxcel-arguments", ".stdout");
    const std::string err = test_support::own_temp_path("moxcel-arguments", ".stderr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        test_support::ChildProcess::Options options;
        options.program = MOXCEL_PROGRAM;
        options.outputPath = out;
        options.errorPath = err;
        options.withoutDisplay = true;
        options.arguments = c.arguments;
        std::string reason;
        auto moxcel = test_support::ChildProcess::Start(options, &reason);
        ASSERT_TRUE(moxcel) << reason;
        std::optional<int> status = moxcel->WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(status) << "still running without a display";
        EXPECT_EQ(*status, c.status);
        const std::string printed = test_support::file_text(out),
                          said = test_support::file_text(err);
        if (*c.out == '\0')
            EXPECT_EQ(printed, "");
        else
            EXPECT_EQ(printed.find(c.out), 0u) << printed;
        if (*c.err == '\0')
            EXPECT_EQ(said, "");
        else
            EXPECT_EQ(said.find(c.err), 0u) << said;
    }
    std::remove(out.c_str());
    std::remove(err.c_str());
}

class UnreadableFileTest : public MoxcelE2eTest {
protected:
    // StartProgram hands these to the child, so the unreadable file is already named when SetUp
    // waits for the windows.
    std::vector<std::string> ProgramArguments() const override {
        return {"/nonexistent/glider.rle"};
    }
};

TEST_F(UnreadableFileTest, IsSaidOnStandardErrorAndTheProgramStartsWithAnEmptyBoard) {
    // SetUp has waited until both windows show the empty board; the file is read after that,
    // and its line is written before its alert shows.
    EXPECT_NE(WaitForWindow("Moxcel Alert"), 0ul) << "no alert says it";
    EXPECT_EQ(ErrorOutput(), "moxcel: /nonexistent/glider.rle: No such file or directory\n");
    EXPECT_TRUE(moxcel->IsRunning());
}

// The diagnostic lines of a run that places a FILE's glider and draws the board with its grid
// lines, with and without --quiet; the program quits first, so that every line has left.
class DiagnosticLinesTest : public MoxcelE2eTest, public ::testing::WithParamInterface<bool> {
protected:
    std::vector<std::string> ProgramArguments() const override {
        if (GetParam())
            return {"--quiet", PATTERN_CORPUS_DIR "/glider.rle"};
        return {PATTERN_CORPUS_DIR "/glider.rle"};
    }
};

TEST_P(DiagnosticLinesTest, GoToStandardOutputUnlessQuiet) {
    // The glider, centred: from (4999, 4999), its middle at the view's middle pixel, 293.
    const BoardLayout centred{.originX = 75007 - 293, .originY = 75007 - 293};
    ASSERT_EQ(WaitForBoard("glider",
                           {{5000, 4999}, {5001, 5000}, {4999, 5001}, {5000, 5001}, {5001, 5001}},
                           centred),
              "");
    ASSERT_TRUE(typeKeys("ctrl+q"));
    EXPECT_EQ(WaitForExit(), 0);
    const std::string printed = test_support::file_text(artifacts + "/moxcel.stdout");
    if (GetParam()) {
        EXPECT_EQ(printed, "");
    } else {
        // Each of the glider's five cells in both boards, and the drawings' areas.
        size_t madeAlive = 0;
        for (size_t at = printed.find("MAKING ALIVE\n"); at != std::string::npos;
             at = printed.find("MAKING ALIVE\n", at + 1))
            ++madeAlive;
        EXPECT_EQ(madeAlive, 10u) << printed.substr(0, 400);
        EXPECT_NE(printed.find("BRect(left "), std::string::npos) << printed.substr(0, 400);
    }
    EXPECT_EQ(ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(QuietOrNot, DiagnosticLinesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& quiet) {
                             return quiet.param ? "Quiet" : "Plain";
                         });

} // namespace
} // namespace e2e
