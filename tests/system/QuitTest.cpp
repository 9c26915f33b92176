// SPDX-License-Identifier: MIT
// Every way a user can quit ends the program with status 0, promptly, whatever is under way;
// a start that cannot create its semaphores says so and fails. Each case runs the program's
// stand-in as a child process, several times, with a watchdog on each run.

#include "tests/system/ScenarioRun.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace {

scenario::Outcome runScenario(const std::string& name) {
    return scenario::run(QUIT_SCENARIO_PATH, name, scenario::Output::Discarded,
                         std::chrono::seconds(20));
}

class HeadlessQuitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessQuitTest, EndsWithStatusZero) {
    for (int run = 0; run < 3; ++run) {
        const scenario::Outcome outcome = runScenario(GetParam());
        ASSERT_TRUE(outcome.ended) << "run " << run << " hung";
        EXPECT_EQ(outcome.status, 0) << "run " << run << ": " << outcome.errors;
        EXPECT_EQ(outcome.errors, "") << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, HeadlessQuitTest,
                         ::testing::Values("close-box", "close-box-running", "close-box-redrawing",
                                           "close-box-after-drag", "ctrl-q", "ctrl-q-during-drag",
                                           "sigterm", "sigterm-during-drag", "keys-during-quit",
                                           "key-commands-waiting-during-quit",
                                           "scale-changes-during-quit", "commands-during-teardown",
                                           "controls-first", "ctrl-q-at-full-speed",
                                           "close-box-at-full-speed", "sigterm-during-step"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

// The FILE argument or a drop that never ends or is no file: a quit signal still ends the
// program with status 0, whether the refusal was said before it or not.
class FileQuitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FileQuitTest, EndsWithStatusZero) {
    for (int run = 0; run < 3; ++run) {
        const scenario::Outcome outcome = runScenario(GetParam());
        ASSERT_TRUE(outcome.ended) << "run " << run << " hung";
        EXPECT_EQ(outcome.status, 0) << "run " << run << ": " << outcome.errors;
        const std::string refusal = ": a FIFO is not a regular file\n";
        const bool said = outcome.errors.starts_with("moxcel: ") &&
                          outcome.errors.ends_with(refusal) &&
                          outcome.errors.find('\n') == outcome.errors.size() - 1;
        EXPECT_TRUE(outcome.errors.empty() || said) << "run " << run << ": " << outcome.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(NeverEnding, FileQuitTest,
                         ::testing::Values("sigterm-reading-held-input",
                                           "sigterm-after-fifo-argument",
                                           "sigterm-after-fifo-drop"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(StartFailureTest, NoSemaphoresMeansAMessageAndAFailedStart) {
    const scenario::Outcome outcome = runScenario("no-semaphores");
    ASSERT_TRUE(outcome.ended);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.errors.find("moxcel: cannot create the semaphore \"moxcel block copy\""),
              std::string::npos)
        << outcome.errors;
}

} // namespace
