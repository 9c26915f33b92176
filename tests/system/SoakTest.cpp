// SPDX-License-Identifier: MIT
// A soak of the whole application: thousands of random user actions on the running program,
// with its simulation mostly running at full pace, checks whenever it is stopped, and an
// orderly quit at the end. The program's stand-in runs as a child process so that its exit
// status is seen; a hang, a crash, a sanitizer's report or a failed check fails the test.
//
// MOXCEL_SOAK_SEED replays a run (its seed is printed first); MOXCEL_SOAK_ACTIONS sets how many
// actions a run makes.

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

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

    const int allowed = secondsAllowedFor(actions);
    test_support::ChildProcess::Options options;
    options.program = SOAK_SCENARIO_PATH;
    options.errorPath = errors.string();
    options.arguments = {std::to_string(seed), std::to_string(actions), directoryName,
                         std::to_string(allowed)};
    const auto started = std::chrono::steady_clock::now();
    std::string reason;
    std::unique_ptr<test_support::ChildProcess> child =
        test_support::ChildProcess::Start(options, &reason);
    ASSERT_TRUE(child) << reason;
    // A child still running after the bound is killed as it goes, and counts as hung.
    const std::optional<int> status =
        child->WaitForExit(std::chrono::seconds(allowed + kGraceSeconds));
    child.reset();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);

    const std::string errorText = contentsOf(errors);
    ASSERT_TRUE(status.has_value())
        << "the soak hung for " << allowed + kGraceSeconds << " s (seed " << seed << ")\n"
        << errorText;
    EXPECT_EQ(*status, 0) << "seed " << seed << "\n" << errorText;
    EXPECT_EQ(errorText, "") << "seed " << seed;
    const std::string reportText = contentsOf(report);
    ASSERT_NE(reportText.find("quit: "), std::string::npos)
        << "the soak ended without its report (seed " << seed << ")";
    std::printf("soak: %.1f s; %s", seconds.count(), reportText.c_str());

    if (!HasFailure())
        std::filesystem::remove_all(directory);
}

} // namespace
