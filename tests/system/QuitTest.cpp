// Every way a user can quit ends the program with status 0, promptly, whatever is under way;
// a start that cannot create its semaphores says so and fails. Each case runs the program's
// stand-in as a child process, several times, with a watchdog on each run.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Outcome {
    bool ended = false;
    int status = -1;
    std::string errors;
};

// Runs the scenario; a run that has not ended after `seconds` is killed and counts as a hang.
Outcome runScenario(const std::string& scenario, int seconds = 20) {
    const std::string errorsPath = ::testing::TempDir() + "quit_scenario_" + scenario + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = QUIT_SCENARIO_PATH;
    char* argv[] = {program.data(), const_cast<char*>(scenario.c_str()), nullptr};
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0)
        return outcome;
    posix_spawn_file_actions_destroy(&actions);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.ended = true;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream errors(errorsPath);
    std::stringstream text;
    text << errors.rdbuf();
    outcome.errors = text.str();
    return outcome;
}

class HeadlessQuitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessQuitTest, EndsWithStatusZero) {
    for (int run = 0; run < 3; ++run) {
        const Outcome outcome = runScenario(GetParam());
        ASSERT_TRUE(outcome.ended) << "run " << run << " hung";
        EXPECT_EQ(outcome.status, 0) << "run " << run << ": " << outcome.errors;
        EXPECT_EQ(outcome.errors, "") << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, HeadlessQuitTest,
                         ::testing::Values("close-box", "close-box-running", "close-box-redrawing",
                                           "close-box-after-drag", "ctrl-q", "ctrl-q-during-drag",
                                           "sigterm", "sigterm-during-drag", "keys-during-quit",
                                           "key-commands-waiting-during-quit", "controls-first"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(StartFailureTest, NoSemaphoresMeansAMessageAndAFailedStart) {
    const Outcome outcome = runScenario("no-semaphores");
    ASSERT_TRUE(outcome.ended);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.errors.find("moxcel: cannot create the semaphore \"moxcel block copy\""),
              std::string::npos)
        << outcome.errors;
}

} // namespace
