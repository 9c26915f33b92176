// A soak of the whole application: thousands of random user actions on the running program,
// with its simulation mostly running at full pace, checks whenever it is stopped, and an
// orderly quit at the end. The program's stand-in runs as a child process so that its exit
// status is seen; a hang, a crash, a sanitizer's report or a failed check fails the test.
//
// MOXCEL_SOAK_SEED replays a run (its seed is printed first); MOXCEL_SOAK_ACTIONS sets how many
// actions a run makes.

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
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

#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer the application runs about three times slower (a full drawing of the
// board takes some 50 ms), so a run this long keeps well under a minute on two cores.
constexpr int kDefaultActions = 800;
#else
constexpr int kDefaultActions = 3000;
#endif
// A wide bound on a run, by its length: the default runs take well under a minute in every
// build. The child's own watchdog goes first, and says so on its standard error.
int secondsAllowedFor(int actions) {
    return 60 + actions / 15;
}
constexpr int kGraceSeconds = 20;

uint64_t seedToUse() {
    if (const char* given = std::getenv("MOXCEL_SOAK_SEED"))
        return std::stoull(given);
    return std::random_device{}();
}

int actionsToMake() {
    if (const char* given = std::getenv("MOXCEL_SOAK_ACTIONS"))
        return std::stoi(given);
    return kDefaultActions;
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Outcome {
    bool ended = false;
    int status = -1;
};

// Runs the child, with its standard output dropped and its standard error kept in `errors`;
// one still running after `bound` is killed and counts as hung.
Outcome runChild(char** argv, const std::filesystem::path& errors, std::chrono::seconds bound) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    if (spawned != 0)
        return outcome;

    std::mutex mutex;
    std::condition_variable changed;
    bool reaped = false;
    int status = 0;
    std::thread reaper([&] {
        int result = 0;
        waitpid(child, &result, 0);
        std::lock_guard lock(mutex);
        status = result;
        reaped = true;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        outcome.ended = changed.wait_for(lock, bound, [&] { return reaped; });
    }
    if (!outcome.ended)
        kill(child, SIGKILL);
    reaper.join();
    if (outcome.ended)
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

TEST(SoakTest, RandomUserActionsThenAnOrderlyQuit) {
    const uint64_t seed = seedToUse();
    const int actions = actionsToMake();
    std::printf("soak: seed %llu, %d actions (replay with MOXCEL_SOAK_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), actions,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    std::string directoryName = ::testing::TempDir() + "moxcel-soak-XXXXXX";
    ASSERT_NE(mkdtemp(directoryName.data()), nullptr);
    const std::filesystem::path directory = directoryName;
    const std::filesystem::path errors = directory / "stderr.txt";
    const std::filesystem::path report = directory / "soak-report.txt";

    std::string program = SOAK_SCENARIO_PATH;
    std::string seedText = std::to_string(seed);
    std::string actionsText = std::to_string(actions);
    const int allowed = secondsAllowedFor(actions);
    std::string allowedText = std::to_string(allowed);
    char* argv[] = {program.data(),       seedText.data(),    actionsText.data(),
                    directoryName.data(), allowedText.data(), nullptr};
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = runChild(argv, errors, std::chrono::seconds(allowed + kGraceSeconds));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);

    const std::string errorText = contentsOf(errors);
    ASSERT_TRUE(outcome.ended) << "the soak hung for " << allowed + kGraceSeconds << " s (seed "
                               << seed << ")\n"
                               << errorText;
    EXPECT_EQ(outcome.status, 0) << "seed " << seed << "\n" << errorText;
    EXPECT_EQ(errorText, "") << "seed " << seed;
    const std::string reportText = contentsOf(report);
    ASSERT_NE(reportText.find("quit: "), std::string::npos)
        << "the soak ended without its report (seed " << seed << ")";
    std::printf("soak: %.1f s; %s", seconds.count(), reportText.c_str());

    if (!HasFailure())
        std::filesystem::remove_all(directory);
}

} // namespace
